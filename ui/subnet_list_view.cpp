/*
 * Shows one address plan in a LineListView by wrapping its SubnetListing in a private SubnetLines
 * adapter. setListing builds the adapter and hands it to the view, and listing reads the listing
 * back through the view's current source. The adapter narrows every 64-bit line number and count
 * to 32 bits before it reaches the listing.
 */
#include "ui/subnet_list_view.h"

#include "core/address_text.h"
#include "core/forms/subnet_details.h"

namespace pelmora {

namespace {

// A plan's lines as the list view reads them. Line numbers of a plan fit 32 bits.
class PlanLines final : public SubnetLines {
public:
    explicit PlanLines(SubnetListing listing) : listing_(std::move(listing)) {}
    const SubnetListing& listing() const { return listing_; }

    std::uint64_t lineCount() const override { return listing_.lineCount(); }
    QString line(std::uint64_t index) const override {
        // Index, first and count are all cut to 32 bits by narrow before use.
        return QString::fromStdString(listing_.line(narrow(index)));
    }
    std::size_t maxChars(std::uint64_t first, std::uint64_t count) const override {
        return listing_.maxBytes(narrow(first), narrow(count));
    }
    char16_t* write(char16_t* out, std::uint64_t first, std::uint64_t count) const override {
        return listing_.write(out, narrow(first), narrow(count));
    }
    QString details(std::uint64_t index) const override {
        return QString::fromStdString(subnetDetailsText(listing_, narrow(index)));
    }
    LineSearch findHolder(const QString& address) const override {
        // Only IPv4 text parses here, so an IPv6 address counts as no address of this list's kind.
        const auto parsed = parseIpv4(address.toStdString());
        if (!parsed) return {};
        // Whatever subnetIndexOf finds, or nothing, becomes the line; it is never checked against
        // lineCount here.
        return {true, subnetIndexOf(listing_, *parsed)};
    }
    std::string csvHeader() const override { return pelmora::csvHeader(); }
    std::size_t csvMaxBytes(std::uint64_t count) const override {
        return pelmora::csvMaxBytes(narrow(count));
    }
    char* writeCsvRows(char* out, std::uint64_t first, std::uint64_t count) const override {
        return pelmora::writeCsvRows(listing_, out, narrow(first), narrow(count));
    }

private:
    // Keeps the low 32 bits, which holds every line number of a plan.
    static std::uint32_t narrow(std::uint64_t n) { return static_cast<std::uint32_t>(n); }

    SubnetListing listing_;
};

// Returned when the view's source is not a plan, so listing() always yields a reference to a
// listing that outlives the call.
const SubnetListing kNoListing;

} // namespace

SubnetListView::SubnetListView(QWidget* parent) : LineListView(parent) {}

void SubnetListView::setListing(SubnetListing listing) {
    setSource(std::make_shared<PlanLines>(std::move(listing)), Show::Last);
}

const SubnetListing& SubnetListView::listing() const {
    // The cast is null both when no source is set and when the source is another kind of
    // SubnetLines.
    const auto* lines = dynamic_cast<const PlanLines*>(source());
    return lines ? lines->listing() : kNoListing;
}

} // namespace pelmora
