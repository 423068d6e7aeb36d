// The application suites of the boundary (menus, tools, notifiers, annotators, smart guides,
// the web browser, icons, the basic services and the log), implemented over the host's registries.
#pragma once

#include <memory>

#include "host/Suites.h"

namespace emu {

class Host;

class AppSuites {
public:
    explicit AppSuites(Host& host);
    ~AppSuites();
    AppSuites(const AppSuites&) = delete;
    AppSuites& operator=(const AppSuites&) = delete;

    // Offers every suite it implements.
    void OfferSuites(host::SuiteOffers& offers);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace emu
