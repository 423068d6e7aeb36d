// The host's suites as the whole plug-in reaches them: one process-wide record, `hote`, filled
// by the framework from the import list at startup and cleared when the suites are released.
// Every subsystem reaches the host through it, and only through it.
#pragma once

#include <vector>

#include "host/Suites.h"

struct SuitesHote {
    host::BasicSuite* Basic = nullptr;  // from the last message record
    host::PluginRef Self = nullptr;     // the host's reference to this plug-in

    host::ArtSuite* Art = nullptr;
    host::PathSuite* Path = nullptr;
    host::PathStyleSuite* PathStyle = nullptr;
    host::TagSuite* Tag = nullptr;
    host::LayerSuite* Layer = nullptr;
    host::HitTestSuite* HitTest = nullptr;
    host::DocumentSuite* Document = nullptr;
    host::ViewSuite* View = nullptr;
    host::TextFrameSuite* TextFrame = nullptr;
    host::TextRangeSuite* TextRange = nullptr;
    host::FontListSuite* FontList = nullptr;
    host::TransformSuite* Transform = nullptr;
    host::AnnotatorSuite* Annotator = nullptr;
    host::AnnotationDrawerSuite* AnnotationDrawer = nullptr;
    host::CursorSnapSuite* CursorSnap = nullptr;
    host::PreferenceSuite* Preference = nullptr;
    host::MenuSuite* Menu = nullptr;
    host::NotifierSuite* Notifier = nullptr;
    host::ToolSuite* Tool = nullptr;
    host::WebBrowserSuite* WebBrowser = nullptr;  // optional: null on a host without a browser
    host::DialogSuite* Dialog = nullptr;
    host::DialogGroupSuite* DialogGroup = nullptr;
    host::ItemSuite* Item = nullptr;
    host::ListSuite* List = nullptr;
    host::EntrySuite* Entry = nullptr;
    host::DialogNotifierSuite* DialogNotifier = nullptr;
    host::TrackerSuite* Tracker = nullptr;
    host::DrawerSuite* Drawer = nullptr;
    host::IconSuite* Icon = nullptr;
    host::BasicServicesSuite* BasicServices = nullptr;
    host::LogSuite* Log = nullptr;  // optional: null on an older host
};

extern SuitesHote hote;

// The plug-in's import list: every suite above but the first two; startup fails without one of
// them, the optional Web Browser and Log suites excepted.
std::vector<host::ImportSuite> ListeImport();
