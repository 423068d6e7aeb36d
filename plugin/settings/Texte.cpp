/*
 * Copies, moves and replaces an owned character buffer while keeping null, empty and filled texts
 * apart. Copying goes through Assigne, so the target gets its own buffer, and a null source leaves
 * the target null; moving hands the buffer over and leaves the source null.
 */
#include "settings/Texte.h"

#include <cstring>
#include <new>
#include <utility>

Texte::Texte(const Texte& autre) {
    if (!autre.EstNul()) Assigne(autre.Vue());
}

Texte& Texte::operator=(const Texte& autre) {
    if (this == &autre) return *this;
    if (autre.EstNul())
        Libere();
    else
        Assigne(autre.Vue());
    return *this;
}

Texte::Texte(Texte&& autre) noexcept
    : tampon_(std::move(autre.tampon_)),
      longueur_(std::exchange(autre.longueur_, 0)),
      assigne_(std::exchange(autre.assigne_, false)) {}

Texte& Texte::operator=(Texte&& autre) noexcept {
    if (this == &autre) return *this;
    tampon_ = std::move(autre.tampon_);
    longueur_ = std::exchange(autre.longueur_, 0);
    assigne_ = std::exchange(autre.assigne_, false);
    return *this;
}

bool Texte::Assigne(std::string_view texte) {
    // The new buffer is filled before the old one goes: `texte` may lie in it.
    std::unique_ptr<char[]> nouveau(new (std::nothrow) char[texte.size() + 1]);
    // Set before the allocation is checked, so a failed assignment leaves an empty text and not a
    // null one.
    assigne_ = true;
    if (!nouveau) {
        tampon_.reset();
        longueur_ = 0;
        return false;
    }
    // An empty view may carry a null pointer, which memcpy must not receive even for zero bytes.
    if (!texte.empty()) std::memcpy(nouveau.get(), texte.data(), texte.size());
    nouveau[texte.size()] = '\0';
    tampon_ = std::move(nouveau);
    longueur_ = texte.size();
    return true;
}

void Texte::Libere() {
    tampon_.reset();
    longueur_ = 0;
    assigne_ = false;
}

const char* Texte::Chaine() const {
    if (!assigne_) return nullptr;
    return tampon_ ? tampon_.get() : "";
}
