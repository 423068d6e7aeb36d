// The toolbox: a button for each slot of the host's tool palette, showing the slot's tool in use
// and offering the others of its set from a menu; the plug-ins' tools with their icons and
// tooltips. A click selects the tool, a double-click also sends it its options message.
#pragma once

#include <QToolBar>
#include <QToolButton>
#include <vector>

#include "core/Host.h"

namespace desk {

class ToolBox : public QToolBar {
    Q_OBJECT
public:
    explicit ToolBox(emu::Host& host, QWidget* parent = nullptr);

    // Builds the buttons again from the host's palette (tools added, icons changed).
    void Rebuild();
    // Shows which tool is selected.
    void ShowSelection();
    // The button of the slot that holds tool `number`; null when none.
    QToolButton* ButtonOf(std::int32_t number) const;
    // The host's tools that do something here; the others are shown disabled.
    static bool Works(const emu::Tool& tool);

Q_SIGNALS:
    // A tool was selected (or its options asked for) by the person.
    void ToolChosen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Choose(std::int32_t number);
    // The tool's icon resource, or a badge of its title when it has none.
    QIcon IconOf(const emu::Tool& tool) const;

    emu::Host& host_;
    struct Slot {
        QToolButton* button = nullptr;
        std::vector<std::int32_t> tools;
        std::int32_t shown = 0;  // the set's tool on the button
    };
    std::vector<Slot> slots_;
};

}  // namespace desk
