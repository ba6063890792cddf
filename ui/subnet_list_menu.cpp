#include "subnet_list_menu.h"

#include "address_text.h"
#include "dialogs.h"
#include "message_box.h"
#include "messages.h"
#include "plan_files.h"
#include "result_export.h"
#include "services.h"
#include "subnet_details.h"
#include "subnet_list_view.h"
#include "texts.h"

#include <QDir>
#include <QMenu>

namespace pelmora {

SubnetListMenu::SubnetListMenu(SubnetListView* list, const Services& services)
    : QObject(list), list_(list), services_(services) {
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list_, &QWidget::customContextMenuRequested, this, &SubnetListMenu::showMenu);
}

void SubnetListMenu::showMenu(const QPoint& pos) {
    QMenu menu(list_);
    QAction* copy =
        menu.addAction(QStringLiteral("复制所选行"), list_, &SubnetListView::copySelection);
    copy->setEnabled(list_->hasSelection());
    menu.addAction(QStringLiteral("导出为 CSV…"), this, &SubnetListMenu::exportCsv)
        ->setEnabled(!list_->isEmpty());
    menu.addAction(QStringLiteral("查找包含某 IP 的子网…"), this, &SubnetListMenu::findAddress)
        ->setEnabled(!list_->isEmpty());
    menu.exec(list_->mapToGlobal(pos));
}

void SubnetListMenu::exportCsv() {
    if (list_->isEmpty() || !services_.dialogs) return;
    const QString path =
        services_.dialogs->saveFileName(list_->window(), QStringLiteral("导出为 CSV"),
                                        QDir::current().filePath(QStringLiteral("子网列表.csv")),
                                        QStringLiteral("CSV 文件 (*.csv)"));
    if (path.isEmpty()) return;
    QString error;
    if (!writeCsvFile(path, list_->listing(), &error))
        services_.messages->warn(list_->window(), saveFailedText(path, error),
                                 QString::fromUtf8(msg::kErrorTitle));
}

void SubnetListMenu::findAddress() {
    if (list_->isEmpty() || !services_.dialogs) return;
    const auto text = services_.dialogs->askText(list_->window(), QStringLiteral("查找子网"),
                                                 QStringLiteral("请输入IP地址："));
    if (!text) return;
    const auto address = parseIpv4(text->toStdString());
    if (!address) {
        services_.messages->warn(list_->window(), QString::fromUtf8(msg::kNoOctet),
                                 QString::fromUtf8(msg::kErrorTitle));
        return;
    }
    const auto index = subnetIndexOf(list_->listing(), *address);
    if (!index) {
        services_.messages->inform(list_->window(), QString::fromUtf8(text::kNoSubnetHolds),
                                   QString::fromUtf8(text::kHintTitle));
        return;
    }
    list_->selectLines(static_cast<int>(*index), static_cast<int>(*index));
}

} // namespace pelmora
