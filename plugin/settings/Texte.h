// A text setting: owns one zero-terminated buffer of exactly its length plus one byte. It is null
// until its first assignment; empty is a text of length 0. A copy makes a buffer of its own, so
// two settings never share one. Texts are UTF-8.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

class Texte {
public:
    Texte() = default;
    Texte(const Texte& autre);
    Texte& operator=(const Texte& autre);
    Texte(Texte&& autre) noexcept;
    Texte& operator=(Texte&& autre) noexcept;
    ~Texte() = default;

    // Releases the buffer held and copies `texte` into a new one of its length plus one. When
    // memory runs out the text becomes empty (no buffer) and false is answered. `texte` may be
    // a view of this text's own buffer.
    bool Assigne(std::string_view texte);
    // Back to null.
    void Libere();

    bool EstNul() const { return !assigne_; }
    // Null for a null text; else the zero-terminated text ("" without a buffer).
    const char* Chaine() const;
    std::string_view Vue() const { return {tampon_ ? tampon_.get() : "", longueur_}; }
    std::size_t Longueur() const { return longueur_; }
    // Bytes held: the length plus one, or 0 when there is no buffer.
    std::size_t TailleTampon() const { return tampon_ ? longueur_ + 1 : 0; }

private:
    std::unique_ptr<char[]> tampon_;
    std::size_t longueur_ = 0;
    bool assigne_ = false;
};

inline bool operator==(const Texte& texte, std::string_view chaine) { return !texte.EstNul() && texte.Vue() == chaine; }
