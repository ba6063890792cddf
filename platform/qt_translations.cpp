#include "platform/qt_translations.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace pelmora {

namespace {

// Texts of Qt's own file dialog that its translation lacks: Qt 6 moved the kinds of entries
// to a context of their own, which the translation does not have yet.
class MissingQtTexts final : public QTranslator {
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* sourceText, const char*,
                      int) const override {
        static const QHash<QByteArray, QString> kinds{
            {"Folder", QStringLiteral("文件夹")},   {"File", QStringLiteral("文件")},
            {"%1 File", QStringLiteral("%1 文件")}, {"Drive", QStringLiteral("驱动器")},
            {"Alias", QStringLiteral("别名")},      {"Shortcut", QStringLiteral("快捷方式")},
            {"Computer", QStringLiteral("计算机")}, {"Trash", QStringLiteral("回收站")},
            {"Network", QStringLiteral("网络")},    {"Desktop", QStringLiteral("桌面")},
        };
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0) return {};
        return kinds.value(QByteArray(sourceText));
    }
};

} // namespace

bool installQtChineseTranslations(QCoreApplication& app) {
    // Qt's own dialogs also speak through the default locale: the file dialog's dates and the
    // kinds of files ("CSV 文档") follow it.
    QLocale::setDefault(
        QLocale(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China));
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_zh_CN"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    // Installed last, so asked first; it answers only the texts the translation lacks.
    QCoreApplication::installTranslator(new MissingQtTexts(&app));
    return true;
}

} // namespace pelmora
