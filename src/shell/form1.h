// The Classic main window, Form1: the start-up window of the program. It holds
// the hidden Options menu whose check marks steer the recording and playback of
// mouse moves, and the Close button of the last playback.
#pragma once

#include "platform/ui.h"

namespace dexlane {

class Form1 : public ui::Form {
public:
    explicit Form1(ui::Toolkit& toolkit);

    ui::MenuItem mnuFile{"mnuFile", "&File"};
    ui::MenuItem mnuOptions{"mnuOptions", "&Options"};
    ui::MenuItem& mnuRecordMouseMove;
    ui::MenuItem& mnuPlayMouseMove;
    ui::MenuItem& mnuExit;

    ui::DropDownList lstFiles;
    ui::Button CloseButton;
};

}  // namespace dexlane
