/*
 * Shows the host's tool groups as a column of buttons, one for each group that is not empty, with
 * a menu where a group has several tools. The host owns the selection: a click or menu choice goes
 * through Choose, which tells the host, and ShowSelection then reads the state back into the
 * buttons. Each slot remembers which of its tools is on the button's face.
 */
#include "ToolBox.h"

#include <QEvent>
#include <QMenu>
#include <QMouseEvent>

#include "HostTools.h"
#include "ResourceIcons.h"

namespace desk {
namespace {

// The host's tools the desktop carries out itself.
const char* const kWorkingHostTools[] = {emu::kSelectionToolTitle, kHandToolTitle, kZoomToolTitle};
// The protocol names some host tools after another program; the toolbox shows them without it.
const QString kForeignPrefix = QStringLiteral("Adobe ");
// Carries the number of the tool on the button's face, written by ShowSelection and read by
// eventFilter on a double click.
const char* const kToolProperty = "zidedeTool";

QString Shown(const std::string& text) {
    QString shown = QString::fromStdString(text);
    if (shown.startsWith(kForeignPrefix)) shown.remove(0, kForeignPrefix.size());
    return shown;
}

}  // namespace

ToolBox::ToolBox(emu::Host& host, QWidget* parent) : QToolBar(tr("Tools"), parent), host_(host) {
    setObjectName(QStringLiteral("toolbox"));
    setOrientation(Qt::Vertical);
    setIconSize(QSize(kToolIconSide, kToolIconSide));
    setMovable(false);
    Rebuild();
}

// Compares the host's full title, before Shown strips its prefix. A plug-in's tool passes whatever
// its title; other host tools are shown disabled.
bool ToolBox::Works(const emu::Tool& tool) {
    if (tool.plugin != nullptr) return true;
    for (const char* title : kWorkingHostTools)
        if (tool.title == title) return true;
    return false;
}

// Makes the buttons and slots afresh from the host's groups. A slot starts with its group's
// selected tool, or else the first; icons, tips and checks are left to ShowSelection at the end.
void ToolBox::Rebuild() {
    clear();
    slots_.clear();
    const auto& tools = host_.Tools();
    const auto toolOf = [&](std::int32_t number) -> const emu::Tool* {
        return number >= 0 && std::size_t(number) < tools.size() ? &tools[std::size_t(number)] : nullptr;
    };
    for (const std::vector<std::int32_t>& set : host_.ToolGroups()) {
        if (set.empty()) continue;
        Slot slot;
        slot.tools = set;
        slot.shown = set.front();
        for (std::int32_t number : set)
            if (number == host_.SelectedTool()) slot.shown = number;
        slot.button = new QToolButton(this);
        slot.button->setCheckable(true);
        slot.button->setAutoRaise(true);
        slot.button->installEventFilter(this);
        if (set.size() > 1) {
            auto* menu = new QMenu(slot.button);
            for (std::int32_t number : set) {
                const emu::Tool* tool = toolOf(number);
                if (tool == nullptr) continue;
                QAction* action = menu->addAction(IconOf(*tool), Shown(tool->title));
                action->setEnabled(Works(*tool));
                connect(action, &QAction::triggered, this, [this, number] { Choose(number); });
            }
            slot.button->setMenu(menu);
            // A plain click chooses the tool on the face; holding the button down opens the menu.
            slot.button->setPopupMode(QToolButton::DelayedPopup);
        }
        // Captures the slot's position, not the tool, since the face changes later and the vector
        // may move its slots as it grows. The size before push_back is this slot's index, even
        // when empty groups were skipped.
        connect(slot.button, &QToolButton::clicked, this,
                [this, index = slots_.size()] { Choose(slots_[index].shown); });
        addWidget(slot.button);
        slots_.push_back(slot);
    }
    ShowSelection();
}

// Falls back to a letter badge when the tool is the host's own, has no icon number, or its icon
// resource is absent or unreadable.
QIcon ToolBox::IconOf(const emu::Tool& tool) const {
    if (tool.plugin != nullptr && tool.icon >= 0)
        if (const std::filesystem::path* file = tool.plugin->resources.Icon(tool.icon)) {
            QIcon icon = SvgIcon(*file, kToolIconSide, host_.Layout());
            if (!icon.isNull()) return icon;
        }
    return BadgeIcon(Shown(tool.title).toStdString(), kToolIconSide);
}

// A slot without the selected tool keeps its last face: in a group of 3 and 4, choosing 4 and then
// 7 elsewhere leaves 4 showing, unchecked.
void ToolBox::ShowSelection() {
    const auto& tools = host_.Tools();
    for (Slot& slot : slots_) {
        for (std::int32_t number : slot.tools)
            if (number == host_.SelectedTool()) slot.shown = number;
        const emu::Tool& tool = tools[std::size_t(slot.shown)];
        slot.button->setIcon(IconOf(tool));
        slot.button->setToolTip(Shown(tool.tooltip.empty() ? tool.title : tool.tooltip));
        slot.button->setEnabled(Works(tool));
        // A click has already toggled the checkable button, so the mark is set from the host
        // again; otherwise clicking the selected tool would uncheck it.
        slot.button->setChecked(slot.shown == host_.SelectedTool());
        slot.button->setProperty(kToolProperty, slot.shown);
        slot.button->setObjectName(QString::fromStdString(tool.title));
    }
}

// Also finds a tool that is only in a button's menu at the moment; null when no group holds the
// number.
QToolButton* ToolBox::ButtonOf(std::int32_t number) const {
    for (const Slot& slot : slots_)
        for (std::int32_t tool : slot.tools)
            if (tool == number) return slot.button;
    return nullptr;
}

// Does nothing while the host is in a message. The signal comes last, when host and buttons
// already agree.
void ToolBox::Choose(std::int32_t number) {
    if (host_.InMessage()) return;
    host_.SelectToolNumber(number);
    ShowSelection();
    Q_EMIT ToolChosen();
}

// A double click on a tool button chooses its tool, then opens that tool's options. ToolChosen
// goes out again after EditToolOptions returns, and true keeps the event from the button.
bool ToolBox::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        auto* button = qobject_cast<QToolButton*>(watched);
        if (button != nullptr && !host_.InMessage()) {
            Choose(button->property(kToolProperty).toInt());
            host_.EditToolOptions();
            Q_EMIT ToolChosen();
            return true;
        }
    }
    return QToolBar::eventFilter(watched, event);
}

}  // namespace desk
