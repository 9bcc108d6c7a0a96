/*
 * Gathers the themes' pictures into one vector that each Add function appends to, so the call
 * order is kept.
 */
#include "assetc/art/Art.h"

namespace vosk::assets {

std::vector<ArtPicture> AllPictures()
{
    std::vector<ArtPicture> out;
    art::AddPieces(out);
    art::AddBonuses(out);
    art::AddPanels(out);
    art::AddTargets(out);
    art::AddInterface(out);
    art::AddCharacters(out);
    art::AddScenery(out);
    art::AddStory(out);
    art::AddHelp(out);
    return out;
}

} // namespace vosk::assets
