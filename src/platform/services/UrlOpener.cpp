/*
 * A function-local static owns the opener: install() replaces it, destroying the previous one, and
 * current() reads it.
 */
#include "UrlOpener.h"

namespace {
std::unique_ptr<UrlOpener> &installedUrlOpener()
{
    static std::unique_ptr<UrlOpener> opener;
    return opener;
}
} // namespace

UrlOpener *UrlOpener::current()
{
    return installedUrlOpener().get();
}

void UrlOpener::install(std::unique_ptr<UrlOpener> opener)
{
    installedUrlOpener() = std::move(opener);
}
