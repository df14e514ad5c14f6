#pragma once

#include "core/ctl/ctl.h"

#include "device/hid_thread.h"
#include "operations/deviceoperations.h"
#include "settings/settingsstore.h"

namespace kairo::ctl {

// kairo-ctl's own hold on the settings under ./modules and on the mouse,
// for when no window runs. The mouse is opened the first time a command
// needs it, with the reads the window makes when the mouse connects.
class StandaloneSession : public Session
{
public:
    StandaloneSession();

    SettingsStore &settings() override { return store; }
    DeviceOperations &operations() override { return deviceOperations; }
    bool openMouse(QString &why) override;

private:
    bool connect(QString &why);

    SettingsStore store;
    DeviceOperations deviceOperations{store};
    Hid_Thread hid;
    std::optional<bool> opened;
    QString failure;
};

} // namespace kairo::ctl
