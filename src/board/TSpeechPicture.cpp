/*
 * Shows a story picture chosen by CurrentLevel, with its own position and scale.
 */
#include "board/TSpeechPicture.h"

#include "platform/TSpriteEngine.h"

#include "app/LevelInfo.h"

namespace vosk {

SpriteRef<TSpeechPicture> SpeechPicture;

TSpeechPicture::TSpeechPicture(TSpriteEngine& engine)
    : TSprite(engine)
{
    Name = "Speech";
    struct TLook {
        int Level;
        const char* Image;
        float X, Y, Scale;
    };
    static constexpr TLook Looks[] = {
        { 1, "Planet.Speech", 97, 52, 0.4f },
        { 5, "Cave.Speech", 197, 102, 0.6f },
        { 9, "Room.Speech", 197, 70, 0.5f },
        { 13, "Engine.Speech", 102, -30, 0.3f },
    };
    // Just levels 1, 5, 9 and 13, the first of each group of four, have an entry; at another level
    // the sprite is left without an image and at its inherited position and scale.
    for (const TLook& look : Looks) {
        if (look.Level == CurrentLevel) {
            SetImageName(look.Image);
            X = look.X;
            Y = look.Y;
            ScaleX = ScaleY = look.Scale;
        }
    }
}

TSpeechPicture& TSpeechPicture::Create(TSpriteEngine& engine)
{
    return engine.Spawn<TSpeechPicture>();
}

} // namespace vosk
