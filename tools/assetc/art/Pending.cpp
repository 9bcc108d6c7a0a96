/*
 * Leaves the picture list untouched: both functions have empty bodies.
 */
#include "Art.h"
namespace vosk::assets::art {
void AddStory(std::vector<ArtPicture>&) {}
void AddHelp(std::vector<ArtPicture>&) {}
}
