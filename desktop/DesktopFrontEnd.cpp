/*
 * Turns the core's requests into message boxes, sounds, browser pages and callbacks. Requests
 * other than the two redraws go to the journal first, once RecordInto has set a recorder, and are
 * then carried out. The cursor and redraw callbacks may be empty, and such a request then has no
 * visible effect.
 */
#include "DesktopFrontEnd.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include "core/Host.h"

namespace desk {
namespace {

// The length is passed because a string_view need not end in a null character.
QString Text(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

}  // namespace

void DesktopFrontEnd::Alert(host::AlertKind kind, std::string_view text) {
    // Recorded before the box opens, since exec() returns only once the person has dismissed it.
    if (record_) record_->Alert(kind, text);
    const QMessageBox::Icon icon = kind == host::kErrorAlert     ? QMessageBox::Critical
                                   : kind == host::kWarningAlert ? QMessageBox::Warning
                                                                 : QMessageBox::Information;
    QMessageBox box(icon, QApplication::applicationDisplayName(), Text(text), QMessageBox::Ok, window_);
    box.exec();
}

void DesktopFrontEnd::AboutBox(const emu::LoadedPlugin& plugin, std::string_view text1, std::string_view text2) {
    if (record_) record_->AboutBox(plugin, text1, text2);
    QMessageBox box(QMessageBox::NoIcon, Text(plugin.name), Text(text1), QMessageBox::Ok, window_);
    box.setInformativeText(Text(text2));
    box.exec();
}

void DesktopFrontEnd::Beep() {
    if (record_) record_->Beep();
    QApplication::beep();
}

void DesktopFrontEnd::PlaySound(const emu::LoadedPlugin& plugin, std::int32_t id) {
    if (record_) record_->PlaySound(plugin, id);
    const std::filesystem::path* file = plugin.resources.Sound(id);
    // A sound the plug-in does not have ends here, without the beep.
    if (file == nullptr) return;
    for (const char* player : {"paplay", "aplay"}) {
        const QString program = QStandardPaths::findExecutable(QString::fromLatin1(player));
        if (program.isEmpty()) continue;
        const QStringList arguments = {QString::fromStdString(file->string())};
        // startDetached tells only whether the process started. If paplay is absent or does not
        // start, aplay is tried, and the beep below is reached when neither starts; a player that
        // starts and then fails gives no beep.
        if (QProcess::startDetached(program, arguments)) return;
    }
    QApplication::beep();
}

void DesktopFrontEnd::OpenUrl(std::string_view url) {
    if (record_) record_->OpenUrl(url);
    QDesktopServices::openUrl(QUrl(Text(url)));
}

void DesktopFrontEnd::SetCursor(const emu::LoadedPlugin& plugin, std::int32_t id) {
    if (record_) record_->SetCursor(plugin, id);
    if (onCursor) onCursor(plugin, id);
}

void DesktopFrontEnd::RedrawView(host::ViewHandle) {
    if (onRedrawView) onRedrawView();
}

void DesktopFrontEnd::Redraw(emu::Surface surface) {
    if (onRedraw) onRedraw(surface);
}

}  // namespace desk
