import QtQuick
import modules.qml

// The pages showing what the native side stored and sent for them: after a
// profile switch or a reset, and after kairo-ctl changed settings through
// this window, as if the person had made the change here.
QtObject {
    id: stored

    // The scene's root, with its pages and mode.
    property var scene: null
    // The notice above the bottom bar, which marks what the mouse lacks.
    property var notice: null

    function showAll() {
        for (const page of stored.scene.savablePages())
            page.init(false, false)
    }

    function pagesOf(name: string): var {
        const f = stored.scene
        const pages = { dpi: [f.dpiSettingMain], buttons: [f.keyMatrixMain],
                        reportRate: [f.reportRateMain], system: [f.systemSettingMain] }
        return pages[name] || f.savablePages()
    }

    function show(name: string, outcome: string) {
        const f = stored.scene
        if (!f.contentReady)
            return
        if (name === "profileList" || name === "profile" || name === "everything") {
            f.profileNo = parseInt(f.view.getGlobalData("mouse/profileNo")) || 0
            f.profileMain.init()
        }
        if (name === "everything")
            f.gunControlMain.init()
        if (name === "macros") {
            if (f.currentTab === 2)
                f.macroEditorMain.init()
            return
        }
        if (name === "profileList")
            return
        const mode = parseInt(f.view.getData("mouse/mouseMode", false)) === 1 ? 1 : 0
        if (mode !== f.mouseMode)
            f.applyMode(mode)
        // The pages it sent are saved, unless the mouse did not take them.
        const taken = stored.notice.report(outcome, false)
        for (const page of stored.pagesOf(name)) {
            page.init(false, false)
            page.isSave = !taken
        }
    }
}
