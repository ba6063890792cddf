#pragma once
// The planner's read-only subnet list (Text12): the lines of one plan, made from the plan when
// they are drawn, so the 4,194,304 lines of the largest plan show at once and cost no memory.

#include "core/forms/subnet_listing.h"
#include "ui/line_list_view.h"

namespace pelmora {

class SubnetListView : public LineListView {
    Q_OBJECT
public:
    explicit SubnetListView(QWidget* parent = nullptr);

    void setListing(SubnetListing listing); // shows the newest (last) line
    const SubnetListing& listing() const;
};

} // namespace pelmora
