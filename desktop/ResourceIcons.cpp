/*
 * Makes icons by two routes, an SVG file rendered through Cairo or a lettered box painted with
 * QPainter. Both draw one pixmap for each ratio in kIconRatios and collect them in a single QIcon.
 * A null icon from the SVG route lets the caller fall back to a badge.
 */
#include "ResourceIcons.h"

#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cmath>

#include "CairoImage.h"
#include "io/Render.h"
#include "io/SvgReader.h"

namespace desk {
namespace {

// Icons are made for these device pixel ratios; Qt picks the nearest.
constexpr double kIconRatios[] = {1, 2};
// A badge's letters: at most this many, this share of its side high.
constexpr int kBadgeLetters = 2;
// For a side of 24 the letters get a font of 10 pixels (10.08 cut down) and the corners a radius
// of 4.8.
constexpr double kBadgeTextShare = 0.42;
constexpr double kBadgeCorner = 0.2;
// The words of the host's tool titles that say nothing of the tool.
const char* const kSkippedWords[] = {"Tool", "Adobe"};

}  // namespace

QIcon SvgIcon(const std::filesystem::path& file, int side, const emu::TextLayout& layout) {
    emu::SvgError error;
    const std::unique_ptr<emu::Document> picture = emu::OpenSvg(file, layout, &error);
    // Written as a negated test so that a NaN size is refused along with zero and negative ones;
    // the scale below divides by the larger side.
    if (picture == nullptr || !(picture->width > 0) || !(picture->height > 0)) return {};
    QIcon icon;
    for (double ratio : kIconRatios) {
        const int pixels = static_cast<int>(std::lround(side * ratio));
        QImage image = NewCairoImage(pixels, pixels, ratio);
        // The longer side fills the square and the proportions stay: a 20 by 10 page at side 24
        // and ratio 2 gets scale 48 / 20 = 2.4 and covers 48 by 24 pixels.
        const double scale = pixels / std::max<double>(picture->width, picture->height);
        DrawInto(image, [&](cairo_t* cr) {
            cairo_scale(cr, scale, scale);
            emu::DrawDocument(*picture, cr);
        });
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

// Takes the initials of the first two words that are not skipped: "Direct Selection Tool" gives
// DS, "Zoom Tool" gives Z. A title with no other words gives an empty box.
QIcon BadgeIcon(const std::string& title, int side) {
    QString letters;
    for (const QString& word : QString::fromStdString(title).split(' ', Qt::SkipEmptyParts)) {
        if (std::any_of(std::begin(kSkippedWords), std::end(kSkippedWords),
                        [&](const char* skipped) { return word == QLatin1String(skipped); }))
            continue;
        if (letters.size() < kBadgeLetters) letters += word.front().toUpper();
    }
    QIcon icon;
    for (double ratio : kIconRatios) {
        QPixmap pixmap(static_cast<int>(std::lround(side * ratio)), static_cast<int>(std::lround(side * ratio)));
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // With the ratio set on the pixmap, the painter works in view pixels at either size. The
        // inset of 1 keeps the outline from being cut at the edge.
        const QRectF box(1, 1, side - 2, side - 2);
        painter.setPen(QPen(QColor(60, 60, 60), 1));
        painter.setBrush(QColor(245, 245, 245));
        painter.drawRoundedRect(box, side * kBadgeCorner, side * kBadgeCorner);
        QFont font = painter.font();
        font.setPixelSize(std::max(1, static_cast<int>(side * kBadgeTextShare)));
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(box, Qt::AlignCenter, letters);
        // Painting has to end before the pixmap is handed to the icon.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace desk
