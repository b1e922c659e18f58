'''KWin's scripting interface as the foreground source meets it, for python3-dbusmock.

The mock runs the script it is given the way KWin would as far as the test needs: it finds
the callback the script names and calls it with the active window, at the script's start and
whenever the test makes another window active (Activate). Parameter "plasma" (5 or 6) decides
where the script object lives and which activation signal the script must use.
'''
import re

import dbus
from dbusmock import mockobject

BUS_NAME = 'org.kde.KWin'
MAIN_OBJ = '/Scripting'
MAIN_IFACE = 'org.kde.kwin.Scripting'
SYSTEM_BUS = False

SCRIPT_IFACE = 'org.kde.kwin.Script'


def scripting():
    return mockobject.objects[MAIN_OBJ]


def report(mock):
    if mock.callback:
        name, path, iface, method = mock.callback
        mock.connection.call_async(name, path, iface, method, "iss", mock.window, None, None)


def run(self):
    mock = scripting()
    with open(self.script_path, encoding='UTF-8') as script:
        text = script.read()
    signal = 'windowActivated' if mock.plasma == 6 else 'clientActivated'
    if signal not in text:
        raise dbus.exceptions.DBusException('the script never connects ' + signal,
                                            name='org.kde.kwin.Error')
    call = re.search(r'callDBus\("([^"]+)", "([^"]+)", "([^"]+)", "([^"]+)"', text)
    if not call:
        raise dbus.exceptions.DBusException('the script calls nobody', name='org.kde.kwin.Error')
    mock.callback = call.groups()
    report(mock)


def load_script(self, path, plugin):
    if plugin in self.scripts:
        return -1
    script_id = self.next_id
    self.next_id += 1
    object_path = ('/Scripting/Script%d' if self.plasma == 6 else '/%d') % script_id
    self.AddObject(object_path, SCRIPT_IFACE, {}, [])
    script = mockobject.objects[object_path]
    script.script_path = path
    script.AddMethod(SCRIPT_IFACE, 'run', '', '', run)
    self.scripts[plugin] = object_path
    return script_id


def unload_script(self, plugin):
    if plugin not in self.scripts:
        return False
    self.RemoveObject(self.scripts.pop(plugin))
    self.callback = None
    return True


def activate(self, pid, window_class, desktop_file):
    self.window = (pid, window_class, desktop_file)
    report(self)


def load(mock, parameters):
    mock.plasma = int(parameters.get('plasma', 6))
    mock.scripts = {}
    mock.next_id = 0
    mock.callback = None
    mock.window = (0, '', '')
    mock.AddMethod(MAIN_IFACE, 'loadScript', 'ss', 'i', load_script)
    mock.AddMethod(MAIN_IFACE, 'unloadScript', 's', 'b', unload_script)
    mock.AddMethod(MAIN_IFACE, 'isScriptLoaded', 's', 'b',
                   lambda self, plugin: plugin in self.scripts)
    mock.AddMethod(MAIN_IFACE, 'LoadedScripts', '', 'as', lambda self: list(self.scripts))
    mock.AddMethod(MAIN_IFACE, 'Activate', 'iss', '', activate)
