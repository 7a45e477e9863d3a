/*
 * Picks the image, and the part of it, that shows a button's state. Modes 1 to 4 get an index into
 * the strip from stripIndex, mode 5 gets a name from separateImage, and other modes leave the
 * image name empty. Where a state has its own image, disabled wins over pressed and pressed over
 * hovered.
 */
#include "ImageButtonFace.h"

ImageButtonFace::Images ImageButtonFace::withFallbacks(const Images& given)
{
    Images images = given;
    if (images.hover.isEmpty())
        images.hover = images.normal;
    // Has to follow the hover step: with only normal given, pressed then becomes normal too.
    if (images.pressed.isEmpty())
        images.pressed = images.hover;
    if (images.disabled.isEmpty())
        images.disabled = images.normal;
    return images;
}

ImageButtonFace::Choice ImageButtonFace::choose(int mode, const QString& strip, const Images& images,
                                                const State& state)
{
    Choice choice;
    if (mode >= Strip1 && mode <= Strip4) {
        choice.image = strip;
        choice.subImageCount = mode;
        choice.subImageIndex = stripIndex(mode, state);
    } else if (mode == SeparateImages) {
        choice.image = separateImage(images, state);
    }
    return choice;
}

// A strip holds, left to right: normal, hovered, pressed, disabled; a shorter
// strip drops the states from the right (a two-image strip has no hover).
int ImageButtonFace::stripIndex(int count, const State& state)
{
    // With fewer than four images a disabled button falls through to the tests below.
    if (count >= 4 && state.disabled)
        return 3;
    // Pressed is index 1 in a strip of two, which has no hover image, and index 2 in longer ones.
    if (count >= 2 && state.pressed)
        return count == 2 ? 1 : 2;
    if (count >= 3 && state.hovered)
        return 1;
    return 0;
}

QString ImageButtonFace::separateImage(const Images& images, const State& state)
{
    if (state.disabled)
        return images.disabled;
    if (state.pressed)
        return images.pressed;
    if (state.hovered)
        return images.hover;
    return images.normal;
}
