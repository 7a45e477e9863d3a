#pragma once
// Which skin image an image button paints for its mode and state.
#include <QString>

class ImageButtonFace
{
public:
    enum Mode {
        NoImage = 0,        // nothing drawn
        Strip1 = 1,         // one image holding 1..4 state sub-images
        Strip4 = 4,
        SeparateImages = 5  // normal, hover, pressed and disabled images
    };

    struct State
    {
        bool hovered = false;
        bool pressed = false;
        bool disabled = false;
    };

    struct Choice
    {
        QString image;
        int subImageCount = 1;
        int subImageIndex = 0;
    };

    // The four names of a button in SeparateImages mode.
    struct Images
    {
        QString normal;
        QString hover;
        QString pressed;
        QString disabled;
    };

    // Fills the hover, pressed and disabled names that were left empty.
    static Images withFallbacks(const Images& given);

    // strip is the image of modes 1..4; images those of mode 5.
    static Choice choose(int mode, const QString& strip, const Images& images, const State& state);

private:
    static int stripIndex(int count, const State& state);
    static QString separateImage(const Images& images, const State& state);
};
