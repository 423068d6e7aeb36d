// Taking up an existing label: a press on a straight segment of its pole makes it the pending
// label again, read back from the document.
#pragma once

#include "host/HitTestSuite.h"
#include "host/Messages.h"

// Takes up the label whose pole `hit` designates: it becomes the pending label (groups, text,
// shape, poles, arrowheads and tips read back). Only what is valid is taken; a document edited
// by hand never makes it read or write past a table. The host's last code.
host::ErrCode RecuperationTraces(const host::HitData& hit, const host::ToolMessage& message);
