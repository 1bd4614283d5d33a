#include <SDL.h>

#include <cstdlib>

#include "engine/store/FileStore.hpp"

namespace tt {

std::filesystem::path FileStore::defaultDataDir() {
    // SDL takes a set but empty XDG_DATA_HOME literally and would put the
    // settings at the file system root; an empty value means "unset".
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '\0') ::unsetenv("XDG_DATA_HOME");
    char* pref = SDL_GetPrefPath("TrapTrail", "TrapTrail");
    if (!pref) return std::filesystem::path("TrapTrailData");  // no home at all: beside the game
    std::filesystem::path dir(pref);
    SDL_free(pref);
    return dir;
}

}  // namespace tt
