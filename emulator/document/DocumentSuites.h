// The document suites of the boundary, implemented over the host's current document.
#pragma once

#include <functional>
#include <memory>

#include "document/Document.h"
#include "text/FontCatalogue.h"

namespace emu {

class DocumentSuites {
public:
    // `current` answers the document in front, or null when none is open.
    DocumentSuites(std::function<Document*()> current, const FontCatalogue& fonts);
    ~DocumentSuites();
    DocumentSuites(const DocumentSuites&) = delete;
    DocumentSuites& operator=(const DocumentSuites&) = delete;

    // Offers every suite it implements.
    void OfferSuites(host::SuiteOffers& offers);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace emu
