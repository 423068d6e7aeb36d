/*
 * Picks the Qt widget for a dialog item and converts text and text positions between the model's
 * UTF-8 and Qt's UTF-16.
 */
#include "ItemWidget.h"

#include <QGuiApplication>

#include "ItemWidgetKinds.h"
#include "Modifiers.h"

namespace desk {

ItemWidget* MakeItemWidget(const emu::ItemState& item, emu::ItemKind kind, ItemWidgetOwner& owner, QWidget* parent) {
    // A null result means the item is pictured.
    if (item.drawProcedure) return nullptr;
    if (ItemWidget* widget = MakeTextItemWidget(item, kind, owner, parent)) return widget;
    if (ItemWidget* widget = MakeButtonItemWidget(item, kind, owner, parent)) return widget;
    return MakeListItemWidget(item, kind, owner, parent);
}

QString FromModel(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// Counts UTF-16 units before a byte: in "éa", byte 2 gives 1, as é takes two bytes. Bytes past the
// end count as the end.
int QtIndex(const std::string& text, std::size_t byte) {
    byte = std::min(byte, text.size());
    return int(QString::fromUtf8(text.data(), qsizetype(byte)).size());
}

std::int32_t ByteIndex(const QString& text, int index) {
    return static_cast<std::int32_t>(text.left(std::max(index, 0)).toUtf8().size());
}

QString OneLine(const std::string& text) {
    QString line = FromModel(text);
    // Pairs go first, or each would become two spaces.
    line.replace(QLatin1String("\r\n"), QLatin1String(" "));
    for (QChar breaking : {QChar('\t'), QChar('\r'), QChar('\n')}) line.replace(breaking, QChar(' '));
    return line;
}

std::uint32_t HeldModifiers() { return TrackModifiers(QGuiApplication::keyboardModifiers()); }

}  // namespace desk
