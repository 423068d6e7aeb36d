// The document suites by family (internal): one maker per suite, each implemented in the file of
// its family; DocumentSuites owns and offers what they make. Every suite keeps Conventions.h.
#pragma once

#include <memory>

#include "document/SuiteAccess.h"
#include "host/Suites.h"
#include "text/FontCatalogue.h"

namespace emu {

// ArtSuiteImpl.cpp
std::unique_ptr<host::ArtSuite> MakeArtSuite(const SuiteAccess& access);
// PathSuitesImpl.cpp
std::unique_ptr<host::PathSuite> MakePathSuite(const SuiteAccess& access);
std::unique_ptr<host::PathStyleSuite> MakePathStyleSuite(const SuiteAccess& access);
// TagSuiteImpl.cpp
std::unique_ptr<host::TagSuite> MakeTagSuite(const SuiteAccess& access);
// LayerSuiteImpl.cpp
std::unique_ptr<host::LayerSuite> MakeLayerSuite(const SuiteAccess& access);
// HitTestSuiteImpl.cpp
std::unique_ptr<host::HitTestSuite> MakeHitTestSuite(const SuiteAccess& access);
// DocumentSuiteImpl.cpp
std::unique_ptr<host::DocumentSuite> MakeDocumentSuite(const SuiteAccess& access);
std::unique_ptr<host::ViewSuite> MakeViewSuite(const SuiteAccess& access);
// TextSuitesImpl.cpp; `fonts` must outlive the suites.
std::unique_ptr<host::TextFrameSuite> MakeTextFrameSuite(const SuiteAccess& access, const FontCatalogue& fonts);
std::unique_ptr<host::TextRangeSuite> MakeTextRangeSuite(const SuiteAccess& access, const FontCatalogue& fonts);
std::unique_ptr<host::FontListSuite> MakeFontListSuite(const FontCatalogue& fonts);
// TransformSuiteImpl.cpp
std::unique_ptr<host::TransformSuite> MakeTransformSuite(const SuiteAccess& access);

}  // namespace emu
