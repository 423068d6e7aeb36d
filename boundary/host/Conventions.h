// The rules every suite of the boundary keeps; each suite's header states only what differs.
#pragma once

// Answers. Every operation answers an ErrCode, kNoErr (0) on success; out-parameters are
// written only on success. When several faults apply, the first in this order wins, in every
// suite:
//   1. the arguments: a null input pointer, a value outside its enum, a bad size or count
//      (kBadParameterErr, kOutOfRangeErr);
//   2. the handle: no document (kNoDocumentErr), a handle that designates nothing live
//      (kStaleHandleErr), a handle of the wrong kind (kWrongKindErr);
//   3. the output: a null out-pointer or an empty buffer (kBadParameterErr).
// A fault of the state an operation works on (kNotFoundErr, kAlreadyExistsErr) comes last.
//
// Handles. Handles are opaque values that only the host gives meaning to. A handle designates
// its object until the object goes (art disposed, layer removed, dialog or item destroyed,
// document replaced); afterwards it stays safe to pass: predicates such as IsLiveArt answer
// false and every other call answers kStaleHandleErr. The host never gives a gone object's
// handle to a new object while it runs. A null handle is stale, except where a declaration
// gives null a meaning ("the whole document", "above all").
//
// Texts. Texts are UTF-8 and zero-terminated. A text read into a caller's buffer of `size`
// bytes never writes more than `size` bytes: a longer text is cut on a character boundary and
// terminated (see Utf8.h). A text that is not valid UTF-8 is refused with kBadParameterErr.
//
// Versions. A suite is acquired by its kName and kVersion. kVersion grows when a declaration
// of the suite changes in a way an existing caller would notice (an operation added, removed
// or retyped, a meaning changed); a host may then offer the old version beside the new one.
// Adding a suite changes no other suite's version.
//
// Required and optional suites. A plug-in's import list marks each suite required or optional
// (Suites.h): startup fails with the host's code when a required suite cannot be acquired; an
// optional one that is missing leaves its pointer null and every use must test it. This
// plug-in requires every suite of Suites.h but the Web Browser Suite, which a host without a
// browser need not offer, and the Log Suite, which an older host does not offer.
