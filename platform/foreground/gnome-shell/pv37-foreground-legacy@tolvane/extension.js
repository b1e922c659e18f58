// Publishes the focused window on the session bus for the Tolvane PV37 keyboard service: GNOME
// Shell answers no ordinary program that asks which window has the focus. This copy is for
// GNOME Shell 40 to 44, which load extensions in the format before modules.
const {Gio, GLib, Shell} = imports.gi;

const OBJECT_PATH = '/org/tolvane/PV37/Foreground';
const INTERFACE = `
<node>
  <interface name="org.tolvane.PV37.Foreground">
    <method name="GetFocus">
      <arg type="i" direction="out" name="pid"/>
      <arg type="s" direction="out" name="windowClass"/>
      <arg type="s" direction="out" name="appId"/>
    </method>
    <signal name="FocusChanged">
      <arg type="i" name="pid"/>
      <arg type="s" name="windowClass"/>
      <arg type="s" name="appId"/>
    </signal>
  </interface>
</node>`;

// The process, class and desktop file of the focused window; zeros when nothing has the focus.
function describeFocus() {
    const window = global.display.focus_window;
    if (!window)
        return [0, '', ''];
    const app = Shell.WindowTracker.get_default().get_window_app(window);
    return [window.get_pid(), window.get_wm_class() ?? '', app?.get_id() ?? ''];
}

class ForegroundExtension {
    enable() {
        this._object = Gio.DBusExportedObject.wrapJSObject(INTERFACE, {GetFocus: describeFocus});
        this._object.export(Gio.DBus.session, OBJECT_PATH);
        this._focusHandler = global.display.connect('notify::focus-window', () => {
            this._object.emit_signal('FocusChanged', new GLib.Variant('(iss)', describeFocus()));
        });
    }

    disable() {
        global.display.disconnect(this._focusHandler);
        this._object.unexport();
        this._object = null;
    }
}

// GNOME Shell 40 to 44 call this to make the extension.
function init() {
    return new ForegroundExtension();
}
