// The application suites of the boundary (menus, tools, notifiers, annotators, smart guides,
// the web browser, icons and the basic services), implemented over the host's registries.
#pragma once

#include <functional>
#include <memory>

namespace emu {

class Host;

class AppSuites {
public:
    explicit AppSuites(Host& host);
    ~AppSuites();
    AppSuites(const AppSuites&) = delete;
    AppSuites& operator=(const AppSuites&) = delete;

    void ForEachSuite(const std::function<void(const char*, std::int32_t, void*)>& add);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace emu
