// What a playback needs to notice the user's ESC: a watch installed for the
// length of the playback. The shell implements it over the input hooks; the
// default watches nothing, for programs that play without a user.
#pragma once

namespace dexlane {

class EscapeWatch {
public:
    virtual ~EscapeWatch() = default;

    virtual void Install() {}
    virtual void Remove() {}
    // The user has typed ESC since Install (the playback's own replayed ESC
    // does not count).
    virtual bool EscapeTyped() const { return false; }
};

}  // namespace dexlane
