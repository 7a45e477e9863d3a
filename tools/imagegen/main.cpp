// Draws every image the host ships: toolbar icons, toast icons, caption
// buttons (sub-images side by side) and the order form's small buttons.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <cstdio>
#include <functional>

namespace {

// Renders a fixed set of small PNG icons with QPainter and writes them into the directory named on
// the command line. A drawing is a callable taking a painter and its cell rectangle; some are
// plain functions, others are closures returned by factories that bind colours or a state. drawAll
// pairs file names and pixel sizes with drawings and hands them to save, directly or through
// save1, which rasterises the cells and stores the image. The output directory and the failure
// count are shared globals: main sets the first before drawing and turns the second into the exit
// code.
const QColor kBlue(0x4A, 0x90, 0xE2);
const QColor kDarkBlue(0x2F, 0x6F, 0xC7);
const QColor kGrey(0x80, 0x86, 0x8F);
const QColor kDark(0x44, 0x48, 0x50);
const QColor kRed(0xE0, 0x3C, 0x31);
const QColor kGreen(0x2E, 0xA0, 0x4F);
const QColor kOrange(0xF0, 0x9A, 0x1A);

using Painter = std::function<void(QPainter&, const QRectF&)>;

// Set by main before drawAll runs, because save resolves file names against it.
QString g_outDir;
// Counts images that could not be written. A failure does not stop the run, so the remaining
// images are still attempted and main reports the result at the end.
int g_failures = 0;

// Draws `count` cells of w x h side by side, cell i with painters[i].
void save(const QString& name, int w, int h, const QList<Painter>& cells)
{
    // The width grows with the number of cells: three cells of 14 x 14 give a 42 x 14 image.
    QImage image(w * cells.size(), h, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it must be cleared before antialiased shapes are
    // blended onto it.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < cells.size(); ++i) {
        // Each cell starts from the same painter state. Drawings such as pencil and chainLink move
        // and rotate the coordinate system and do not undo it themselves; without this pair the
        // next cell would inherit that.
        p.save();
        // The rectangle is in image coordinates, so drawings must offset from r.left() and r.top()
        // rather than from zero. With w = 14, cell 2 begins at x = 28.
        cells[i](p, QRectF(i * w, 0, w, h));
        p.restore();
    }
    // Painting has to be finished before the image is encoded.
    p.end();
    const QString path = QDir(g_outDir).filePath(name);
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        ++g_failures;
    }
}

void save1(const QString& name, int w, int h, const Painter& cell)
{
    save(name, w, h, {cell});
}

// Round caps matter beyond looks: drawPoint with this pen leaves a round dot as wide as the pen,
// which bangGlyph and infoGlyph rely on.
QPen pen(const QColor& c, double width)
{
    return QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Circular arrow, refresh.
Painter refresh(const QColor& c)
{
    // The closure captures by value because it runs later, inside save, when the factory's
    // parameters are gone. The other factories do the same.
    return [c](QPainter& p, const QRectF& r) {
        const QRectF arc = r.adjusted(3, 3, -3, -3);
        p.setPen(pen(c, 1.6));
        // Qt takes arc angles in sixteenths of a degree, counter-clockwise from three o'clock. The
        // arc runs from 60 to 350 degrees and leaves a 70 degree gap for the arrow head.
        p.drawArc(arc, 60 * 16, 290 * 16);
        // The point on the circle where the arc starts. The sine is subtracted because y grows
        // downwards: in a 16 pixel cell the radius is 5 and the tip lies at about (10.5, 3.7).
        const QPointF tip(arc.center().x() + arc.width() / 2 * qCos(qDegreesToRadians(60.0)),
                          arc.center().y() - arc.height() / 2 * qSin(qDegreesToRadians(60.0)));
        QPainterPath head;
        head.moveTo(tip + QPointF(-3.5, -2.2));
        head.lineTo(tip + QPointF(1.8, -0.6));
        head.lineTo(tip + QPointF(-1.2, 3.6));
        head.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawPath(head);
    };
}

// Round badge with a glyph drawn by `glyph`.
Painter badge(const QColor& c, const std::function<void(QPainter&, const QRectF&)>& glyph)
{
    return [c, glyph](QPainter& p, const QRectF& r) {
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(r.adjusted(0.5, 0.5, -0.5, -0.5));
        // The glyph inherits this white pen and the empty brush, so it only has to issue strokes.
        // The stroke scales with the badge: 2 pixels at 16, 1.5 at 12.
        p.setPen(pen(Qt::white, r.width() / 8.0));
        p.setBrush(Qt::NoBrush);
        glyph(p, r);
    };
}

// Sets neither pen nor brush; the caller chooses them. Both badge and checkBox use it, and the
// fractions of the width let it fit either size.
void checkGlyph(QPainter& p, const QRectF& r)
{
    const double s = r.width();
    QPainterPath path;
    path.moveTo(r.left() + s * 0.27, r.top() + s * 0.52);
    path.lineTo(r.left() + s * 0.44, r.top() + s * 0.68);
    path.lineTo(r.left() + s * 0.74, r.top() + s * 0.34);
    p.drawPath(path);
}

void crossGlyph(QPainter& p, const QRectF& r)
{
    const QRectF in = r.adjusted(r.width() * 0.32, r.height() * 0.32, -r.width() * 0.32, -r.height() * 0.32);
    p.drawLine(in.topLeft(), in.bottomRight());
    p.drawLine(in.topRight(), in.bottomLeft());
}

void bangGlyph(QPainter& p, const QRectF& r)
{
    const double x = r.center().x();
    p.drawLine(QPointF(x, r.top() + r.height() * 0.24), QPointF(x, r.top() + r.height() * 0.58));
    p.drawPoint(QPointF(x, r.top() + r.height() * 0.76));
}

void infoGlyph(QPainter& p, const QRectF& r)
{
    const double x = r.center().x();
    p.drawPoint(QPointF(x, r.top() + r.height() * 0.26));
    p.drawLine(QPointF(x, r.top() + r.height() * 0.44), QPointF(x, r.top() + r.height() * 0.76));
}

// Plain cross, the close buttons.
Painter cross(const QColor& c, const QColor& back)
{
    return [c, back](QPainter& p, const QRectF& r) {
        // A default-constructed QColor is invalid and here means no background plate, leaving the
        // cell transparent around the cross.
        if (back.isValid()) {
            p.setPen(Qt::NoPen);
            p.setBrush(back);
            p.drawRoundedRect(r, 3, 3);
        }
        p.setPen(pen(c, r.width() / 9.0));
        const QRectF in = r.adjusted(r.width() * 0.28, r.height() * 0.28, -r.width() * 0.28, -r.height() * 0.28);
        p.drawLine(in.topLeft(), in.bottomRight());
        p.drawLine(in.topRight(), in.bottomLeft());
    };
}

// Check box, empty or ticked.
Painter checkBox(const QColor& border, bool ticked)
{
    return [border, ticked](QPainter& p, const QRectF& r) {
        const QRectF box = r.adjusted(1.5, 1.5, -1.5, -1.5);
        // A ticked box is outlined in blue whatever border colour was passed.
        p.setPen(pen(ticked ? kBlue : border, 1.0));
        p.setBrush(ticked ? kBlue : QColor(Qt::white));
        p.drawRoundedRect(box, 2, 2);
        if (ticked) {
            p.setPen(pen(Qt::white, 1.6));
            // The blue brush is still set, so the open tick path is also filled, but in the same
            // blue as the box, which leaves only the white stroke visible.
            checkGlyph(p, r);
        }
    };
}

// Eye, open or struck through.
Painter eye(bool open)
{
    return [open](QPainter& p, const QRectF& r) {
        const double w = r.width(), h = r.height();
        QPainterPath lid;
        lid.moveTo(r.left() + w * 0.08, r.center().y());
        // A quadratic curve reaches only halfway to its control point. With the ends at half
        // height and the control at 12 percent, the lid peaks at 31 percent, about y = 10 in a 32
        // pixel cell, leaving room for the pupil of radius 4.2.
        lid.quadTo(r.center().x(), r.top() + h * 0.12, r.right() - w * 0.08, r.center().y());
        lid.quadTo(r.center().x(), r.bottom() - h * 0.12, r.left() + w * 0.08, r.center().y());
        p.setPen(pen(kGrey, w / 14.0));
        p.setBrush(Qt::NoBrush);
        p.drawPath(lid);
        p.setBrush(kGrey);
        p.drawEllipse(r.center(), w * 0.13, w * 0.13);
        if (!open) {
            p.setPen(pen(kGrey, w / 12.0));
            p.drawLine(QPointF(r.left() + w * 0.18, r.bottom() - h * 0.18), QPointF(r.right() - w * 0.18, r.top() + h * 0.18));
        }
    };
}

// Keyboard outline with keys.
void keyboard(QPainter& p, const QRectF& r)
{
    const QRectF body = r.adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(pen(kGrey, 1.0));
    p.setBrush(QColor(0xF4, 0xF6, 0xF8));
    p.drawRoundedRect(body, 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(kGrey);
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 6; ++col)
            p.drawRect(QRectF(r.left() + 3 + col * 3.3, r.top() + 3 + row * 3.2, 2.2, 2.0));
    }
    p.drawRect(QRectF(r.left() + 6, r.top() + 9.6, r.width() - 12, 1.8));
}

// Sheet with a downward arrow: export to file.
Painter exportFile(const QColor& c)
{
    // Margins are fixed pixels, meant for a 16 pixel cell: the sheet spans x 3 to 13 with its top
    // right corner cut, and the arrow shaft runs from y 5 to 11.
    return [c](QPainter& p, const QRectF& r) {
        p.setPen(pen(c, 1.3));
        p.setBrush(Qt::NoBrush);
        QPainterPath sheet;
        sheet.moveTo(r.left() + 3, r.top() + 2);
        sheet.lineTo(r.right() - 6, r.top() + 2);
        sheet.lineTo(r.right() - 3, r.top() + 5);
        sheet.lineTo(r.right() - 3, r.bottom() - 2);
        sheet.lineTo(r.left() + 3, r.bottom() - 2);
        sheet.closeSubpath();
        p.drawPath(sheet);
        const double x = r.center().x();
        p.drawLine(QPointF(x, r.top() + 5), QPointF(x, r.bottom() - 5));
        p.drawLine(QPointF(x - 2.5, r.bottom() - 7.5), QPointF(x, r.bottom() - 5));
        p.drawLine(QPointF(x + 2.5, r.bottom() - 7.5), QPointF(x, r.bottom() - 5));
    };
}

// Open book, the help button.
void book(QPainter& p, const QRectF& r)
{
    const double w = r.width(), h = r.height();
    p.setPen(pen(kBlue, 1.3));
    p.setBrush(QColor(0xE8, 0xF1, 0xFC));
    QPainterPath left, right;
    left.moveTo(r.center().x(), r.top() + h * 0.25);
    left.quadTo(r.left() + w * 0.3, r.top() + h * 0.12, r.left() + w * 0.08, r.top() + h * 0.22);
    left.lineTo(r.left() + w * 0.08, r.bottom() - h * 0.14);
    left.quadTo(r.left() + w * 0.3, r.bottom() - h * 0.24, r.center().x(), r.bottom() - h * 0.1);
    left.closeSubpath();
    right = left;
    QTransform mirror;
    // Qt applies the later call first, so a point is flipped and then shifted: x becomes 2 x
    // centre - x. In an 18 pixel cell the outer edge at 1.44 lands at 16.56, while the spine at 9
    // stays put and the pages meet.
    mirror.translate(2 * r.center().x(), 0);
    mirror.scale(-1, 1);
    p.drawPath(left);
    p.drawPath(mirror.map(right));
}

// Pencil, the editable cell button.
void pencil(QPainter& p, const QRectF& r)
{
    // From here the origin is the cell centre and the pencil lies along the x axis. The 45 degree
    // turn is clockwise on screen, so the tip points to the lower right.
    p.translate(r.center());
    p.rotate(45);
    const double len = r.width() * 0.75, th = r.width() * 0.22;
    p.setPen(pen(kDarkBlue, 1.0));
    p.setBrush(kBlue);
    // The shaft takes the first three quarters of the length and the tip the last. At 14 pixels
    // the length is 10.5: shaft from -5.25 to 2.625, tip on to 5.25.
    p.drawRect(QRectF(-len / 2, -th / 2, len * 0.75, th));
    QPainterPath tip;
    tip.moveTo(len / 2 - len * 0.25 + 0.0, -th / 2);
    tip.lineTo(len / 2, 0);
    tip.lineTo(len / 2 - len * 0.25, th / 2);
    tip.closeSubpath();
    p.setBrush(QColor(0xF3, 0xD9, 0xA4));
    p.drawPath(tip);
}

// Chevron, up or down, inside a small rounded square.
Painter chevron(bool up, bool selected)
{
    return [up, selected](QPainter& p, const QRectF& r) {
        const QColor c = selected ? kBlue : kGrey;
        p.setPen(pen(selected ? kBlue : QColor(0xC8, 0xCC, 0xD2), 1.0));
        p.setBrush(selected ? QColor(0xE8, 0xF1, 0xFC) : QColor(Qt::white));
        p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        p.setPen(pen(c, 1.6));
        const double x = r.center().x(), y = r.center().y(), s = r.width() * 0.22;
        // The sign of dy picks the direction. For up at 16 pixels, s is 3.52 and dy is -1.76, so
        // the outer ends sit 1.76 below the centre and the middle point 1.76 above it.
        const double dy = up ? -s / 2 : s / 2;
        p.drawLine(QPointF(x - s, y - dy), QPointF(x, y + dy));
        p.drawLine(QPointF(x, y + dy), QPointF(x + s, y - dy));
    };
}

// Padlock, the price lock.
Painter padlock(bool selected)
{
    return [selected](QPainter& p, const QRectF& r) {
        const QColor c = selected ? kBlue : kGrey;
        const double w = r.width(), h = r.height();
        p.setPen(pen(c, 1.5));
        p.setBrush(Qt::NoBrush);
        // Only the upper half of the ellipse is drawn. Its centre is at 0.12 + 0.25 = 0.37 of the
        // height, which is where the two straight legs take over.
        p.drawArc(QRectF(r.left() + w * 0.3, r.top() + h * 0.12, w * 0.4, h * 0.5), 0, 180 * 16);
        p.drawLine(QPointF(r.left() + w * 0.3, r.top() + h * 0.37), QPointF(r.left() + w * 0.3, r.top() + h * 0.47));
        p.drawLine(QPointF(r.right() - w * 0.3, r.top() + h * 0.37), QPointF(r.right() - w * 0.3, r.top() + h * 0.47));
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        // Drawn last so that the body, starting at 0.45 of the height, covers the leg ends that
        // reach down to 0.47.
        p.drawRoundedRect(QRectF(r.left() + w * 0.2, r.top() + h * 0.45, w * 0.6, h * 0.45), 1.5, 1.5);
    };
}

// Chain link, the quote linkage.
Painter chainLink(bool selected)
{
    return [selected](QPainter& p, const QRectF& r) {
        const QColor c = selected ? kBlue : kGrey;
        p.setPen(pen(c, 1.5));
        p.setBrush(Qt::NoBrush);
        p.translate(r.center());
        p.rotate(-45);
        const double w = r.width() * 0.42, h = r.height() * 0.26;
        // The two links overlap by 3 pixels around the centre: at 16 pixels the first spans -5.22
        // to 1.5 and the second -1.5 to 5.22. With no brush set, both outlines stay visible where
        // they cross.
        p.drawRoundedRect(QRectF(-w + 1.5, -h / 2, w, h), h / 2, h / 2);
        p.drawRoundedRect(QRectF(-1.5, -h / 2, w, h), h / 2, h / 2);
    };
}

// Caption bar buttons: cell 0 normal, 1 hovered, 2 pressed.
QList<Painter> captionStates(const std::function<void(QPainter&, const QRectF&)>& glyph)
{
    QList<Painter> cells;
    // The order fixes the cell index of each state. The invalid first colour leaves the normal
    // state without a background.
    const QColor backs[3] = {QColor(), QColor(0xDD, 0xE3, 0xEA), QColor(0xC4, 0xCD, 0xD8)};
    for (const QColor& back : backs) {
        cells.append([back, glyph](QPainter& p, const QRectF& r) {
            if (back.isValid()) {
                p.setPen(Qt::NoPen);
                p.setBrush(back);
                p.drawRoundedRect(r, 2, 2);
            }
            // Pen and brush are set after the background so that every caption glyph is stroked
            // alike and maximiseGlyph's rectangle stays hollow.
            p.setPen(pen(kDark, 1.2));
            p.setBrush(Qt::NoBrush);
            glyph(p, r);
        });
    }
    return cells;
}

void minimiseGlyph(QPainter& p, const QRectF& r)
{
    // The half pixel puts the line on the middle of a pixel row: in a 14 pixel cell it lies at y =
    // 7.5.
    p.drawLine(QPointF(r.left() + 3.5, r.center().y() + 0.5), QPointF(r.right() - 3.5, r.center().y() + 0.5));
}

void maximiseGlyph(QPainter& p, const QRectF& r)
{
    p.drawRect(r.adjusted(3.5, 3.5, -3.5, -3.5));
}

void restoreGlyph(QPainter& p, const QRectF& r)
{
    p.drawRect(r.adjusted(3.5, 5.5, -5.5, -3.5));
    // The rear window is traced as four separate strokes that stop at the front window's edges, so
    // its hidden corner is never drawn. In a 14 pixel cell they go from (5.5, 5.5) up and round to
    // (8.5, 8.5).
    p.drawLine(QPointF(r.left() + 5.5, r.top() + 5.5), QPointF(r.left() + 5.5, r.top() + 3.5));
    p.drawLine(QPointF(r.left() + 5.5, r.top() + 3.5), QPointF(r.right() - 3.5, r.top() + 3.5));
    p.drawLine(QPointF(r.right() - 3.5, r.top() + 3.5), QPointF(r.right() - 3.5, r.bottom() - 5.5));
    p.drawLine(QPointF(r.right() - 3.5, r.bottom() - 5.5), QPointF(r.right() - 5.5, r.bottom() - 5.5));
}

// The terminal's logo: a rising bar chart in a blue square.
void logo(QPainter& p, const QRectF& r)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawRoundedRect(r, 2.5, 2.5);
    p.setBrush(Qt::white);
    const double w = r.width();
    for (int i = 0; i < 3; ++i) {
        // Bars grow upwards from a common base line: at 12 pixels their heights are 3, 5.4 and 7.8
        // and the base is at y = 10.2, so the tallest stops at 2.4.
        const double bh = w * (0.25 + 0.2 * i);
        p.drawRect(QRectF(r.left() + w * (0.18 + 0.24 * i), r.bottom() - w * 0.15 - bh, w * 0.16, bh));
    }
}

void drawAll()
{
    save1("refresh.png", 16, 16, refresh(kGrey));
    save1("refresh_hover.png", 16, 16, refresh(kBlue));
    save1("toast_succeed.png", 16, 16, badge(kGreen, checkGlyph));
    save1("toast_error.png", 16, 16, badge(kRed, crossGlyph));
    save1("toast_warn.png", 16, 16, badge(kOrange, bangGlyph));
    save1("toast_hint.png", 16, 16, badge(kBlue, infoGlyph));
    save1("hint.png", 12, 12, badge(kGrey, infoGlyph));
    save1("keybord.png", 25, 14, keyboard);
    save1("display_2x.png", 32, 32, eye(true));
    save1("notDisplay_2x.png", 32, 32, eye(false));
    save1("x.png", 24, 24, cross(kGrey, QColor()));
    save1("x_hover.png", 24, 24, cross(kDark, QColor(0xE4, 0xE7, 0xEB)));
    save1("x_press.png", 24, 24, cross(Qt::white, kRed));
    save1("check_blank.png", 14, 14, checkBox(QColor(0xB0, 0xB6, 0xBE), false));
    save1("saveCk.png", 14, 14, checkBox(QColor(0xB0, 0xB6, 0xBE), false));
    save1("saveCk_hover.png", 14, 14, checkBox(kBlue, false));
    save1("saveCk_press.png", 14, 14, checkBox(kBlue, true));
    save1("updateFile.png", 16, 16, exportFile(kGrey));
    save1("updateFile_hover.png", 16, 16, exportFile(kBlue));
    save1("book.png", 18, 18, book);
    save1("tradeEdit.png", 14, 14, pencil);
    save1("trade_up_normal.png", 16, 16, chevron(true, false));
    save1("trade_up_sel.png", 16, 16, chevron(true, true));
    save1("trade_down_normal.png", 16, 16, chevron(false, false));
    save1("trade_down_sel.png", 16, 16, chevron(false, true));
    save1("trade_lock_normal.png", 16, 16, padlock(false));
    save1("trade_lock_sel.png", 16, 16, padlock(true));
    save1("trade_linkage_normal.png", 16, 16, chainLink(false));
    save1("trade_linkage_sel.png", 16, 16, chainLink(true));
    save1("logo.png", 12, 12, logo);
    // The three caption images are strips of three 14 pixel cells, 42 x 14 in all; PanelClose.png
    // below is a single cell without state variants.
    save("win_minimize.png", 14, 14, captionStates(minimiseGlyph));
    save("win_normal.png", 14, 14, captionStates(maximiseGlyph));
    save("win_renew.png", 14, 14, captionStates(restoreGlyph));
    save1("PanelClose.png", 14, 14, cross(kDark, QColor()));
}

} // namespace

int main(int argc, char** argv)
{
    // Created before the argument check because Qt removes the options it recognises from argc and
    // argv, so the test below sees only what is left.
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: imagegen OUTPUT_DIR\n");
        return 2;
    }
    g_outDir = QString::fromLocal8Bit(argv[1]);
    // Also creates missing parent directories and accepts an existing one. If the directory cannot
    // be made, the saves fail and are counted.
    QDir().mkpath(g_outDir);
    drawAll();
    // Exit codes: 0 when all images were written, 1 when at least one failed, 2 for a missing
    // argument.
    return g_failures ? 1 : 0;
}
