/*
 * Builds the list that ties each suite pointer of the shared record to an import entry, through
 * which the framework fills it at startup. The optional suites may stay null, so their users must
 * test the pointer first.
 */
#include "suites/SuitesHote.h"

SuitesHote hote;

// A suite pointer added to the record needs an entry here too, or it stays null.
std::vector<host::ImportSuite> ListeImport() {
    using host::Import;
    // A reference, not a copy: the addresses below must be those of the global's own members.
    SuitesHote& h = hote;
    // The framework's own suites first: acquired before the others and released after them.
    return {Import(&h.Menu),
            Import(&h.Notifier),
            Import(&h.BasicServices),
            Import(&h.Art),
            Import(&h.Path),
            Import(&h.PathStyle),
            Import(&h.Tag),
            Import(&h.Layer),
            Import(&h.HitTest),
            Import(&h.Document),
            Import(&h.View),
            Import(&h.TextFrame),
            Import(&h.TextRange),
            Import(&h.FontList),
            Import(&h.Transform),
            Import(&h.Annotator),
            Import(&h.AnnotationDrawer),
            Import(&h.CursorSnap),
            Import(&h.Preference),
            Import(&h.Tool),
            host::ImportOptional(&h.WebBrowser),
            Import(&h.Dialog),
            Import(&h.DialogGroup),
            Import(&h.Item),
            Import(&h.List),
            Import(&h.Entry),
            Import(&h.DialogNotifier),
            Import(&h.Tracker),
            Import(&h.Drawer),
            Import(&h.Icon),
            host::ImportOptional(&h.Log)};
}
