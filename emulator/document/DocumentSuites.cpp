/*
 * Builds one object for each suite interface when DocumentSuites is constructed and keeps them all
 * in Impl until it is destroyed. Every suite except the font list reaches the document through a
 * SuiteAccess made from the `current` callback, while the font list and the two text suites are
 * given the font catalogue. OfferSuites then passes out plain pointers to these same objects, so
 * they must not be used after the DocumentSuites is gone.
 */
#include "document/DocumentSuites.h"

#include "document/SuiteFamilies.h"

namespace emu {

struct DocumentSuites::Impl {
    Impl(const SuiteAccess& access, const FontCatalogue& fonts)
        : art(MakeArtSuite(access)),
          path(MakePathSuite(access)),
          style(MakePathStyleSuite(access)),
          tag(MakeTagSuite(access)),
          layer(MakeLayerSuite(access)),
          hit(MakeHitTestSuite(access)),
          document(MakeDocumentSuite(access)),
          view(MakeViewSuite(access)),
          frame(MakeTextFrameSuite(access, fonts)),
          range(MakeTextRangeSuite(access, fonts)),
          fontList(MakeFontListSuite(fonts)),
          transform(MakeTransformSuite(access)) {}

    // A new suite needs a member here, an initialiser above in the same order, and a line in
    // OfferSuites.
    std::unique_ptr<host::ArtSuite> art;
    std::unique_ptr<host::PathSuite> path;
    std::unique_ptr<host::PathStyleSuite> style;
    std::unique_ptr<host::TagSuite> tag;
    std::unique_ptr<host::LayerSuite> layer;
    std::unique_ptr<host::HitTestSuite> hit;
    std::unique_ptr<host::DocumentSuite> document;
    std::unique_ptr<host::ViewSuite> view;
    std::unique_ptr<host::TextFrameSuite> frame;
    std::unique_ptr<host::TextRangeSuite> range;
    std::unique_ptr<host::FontListSuite> fontList;
    std::unique_ptr<host::TransformSuite> transform;
};

// The SuiteAccess is a temporary that dies once Impl is built, so a suite has to copy it instead
// of keeping the reference.
DocumentSuites::DocumentSuites(std::function<Document*()> current, const FontCatalogue& fonts)
    : impl_(std::make_unique<Impl>(SuiteAccess(std::move(current)), fonts)) {}

// Defined here because destroying the unique_ptr needs the complete Impl, which the header only
// declares.
DocumentSuites::~DocumentSuites() = default;

void DocumentSuites::OfferSuites(host::SuiteOffers& offers) {
    offers.Offer<host::ArtSuite>(impl_->art.get());
    offers.Offer<host::PathSuite>(impl_->path.get());
    offers.Offer<host::PathStyleSuite>(impl_->style.get());
    offers.Offer<host::TagSuite>(impl_->tag.get());
    offers.Offer<host::LayerSuite>(impl_->layer.get());
    offers.Offer<host::HitTestSuite>(impl_->hit.get());
    offers.Offer<host::DocumentSuite>(impl_->document.get());
    offers.Offer<host::ViewSuite>(impl_->view.get());
    offers.Offer<host::TextFrameSuite>(impl_->frame.get());
    offers.Offer<host::TextRangeSuite>(impl_->range.get());
    offers.Offer<host::FontListSuite>(impl_->fontList.get());
    offers.Offer<host::TransformSuite>(impl_->transform.get());
}

}  // namespace emu
