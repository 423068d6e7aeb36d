#include <cstdio>

int main() {
    std::puts("zidede-host " ZIDEDE_VERSION);
    return 0;
}
