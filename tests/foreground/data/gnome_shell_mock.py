'''GNOME Shell with or without our extension, for python3-dbusmock.

Parameters: "version" (ShellVersion), "extension" (whether the extension's object exists).
The test moves the focus with SetFocus, which the extension would announce with FocusChanged.
'''
import dbus
from dbusmock import mockobject

BUS_NAME = 'org.gnome.Shell'
MAIN_OBJ = '/org/gnome/Shell'
MAIN_IFACE = 'org.gnome.Shell'
SYSTEM_BUS = False

FOREGROUND_OBJ = '/org/tolvane/PV37/Foreground'
FOREGROUND_IFACE = 'org.tolvane.PV37.Foreground'


def set_focus(self, pid, window_class, app_id):
    self.focus = (pid, window_class, app_id)
    self.EmitSignal(FOREGROUND_IFACE, 'FocusChanged', 'iss', [pid, window_class, app_id])


def load(mock, parameters):
    mock.AddProperty(MAIN_IFACE, 'ShellVersion', dbus.String(parameters.get('version', '43.9')))
    if parameters.get('extension', True):
        mock.AddObject(FOREGROUND_OBJ, FOREGROUND_IFACE, {}, [])
        extension = mockobject.objects[FOREGROUND_OBJ]
        extension.focus = (0, '', '')
        extension.AddMethod(FOREGROUND_IFACE, 'GetFocus', '', 'iss', lambda self: self.focus)
        extension.AddMethod(FOREGROUND_IFACE, 'SetFocus', 'iss', '', set_focus)
