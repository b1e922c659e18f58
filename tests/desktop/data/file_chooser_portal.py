'''The desktop portal's file chooser as the file dialogs meet it, for python3-dbusmock.

Parameters: "answer" is "choose" (the default), "cancel", "refuse" (the call fails) or "never"
(the user never answers); "uri" is the file chosen. The chooser answers a moment after the
call, as a person would, on the request object the portal documents. The mock's own object
tells the test what each call asked (Calls, as JSON) and which requests were closed.
'''
import json

import dbus
import dbus.service
from gi.repository import GLib

BUS_NAME = 'org.freedesktop.portal.Desktop'
MAIN_OBJ = '/org/tolvane/PV37/PortalMock'
MAIN_IFACE = 'org.tolvane.PV37.PortalMock'
SYSTEM_BUS = False

PORTAL_OBJ = '/org/freedesktop/portal/desktop'
CHOOSER_IFACE = 'org.freedesktop.portal.FileChooser'
REQUEST_IFACE = 'org.freedesktop.portal.Request'
ANSWER_AFTER_MS = 50


class PlainObject(dbus.service.Object):
    '''An object with methods of its own: dbusmock looks methods up in `methods` first.'''
    methods = {}
    interface = None


class Request(PlainObject):
    def __init__(self, chooser, path):
        super().__init__(chooser.connection, path)
        self.chooser = chooser
        self.path = path
        self.open = True

    @dbus.service.signal(REQUEST_IFACE, signature='ua{sv}')
    def Response(self, response, results):
        pass

    @dbus.service.method(REQUEST_IFACE, in_signature='', out_signature='')
    def Close(self):
        self.chooser.closed.append(self.path)
        self.finish()

    def finish(self):
        if self.open:
            self.open = False
            self.remove_from_connection()


def plain(value):
    '''D-Bus values as JSON can hold them; byte arrays (paths) as text without the NUL.'''
    if isinstance(value, dbus.Array) and value.signature == 'y':
        return bytes(value).rstrip(b'\0').decode('UTF-8', 'replace')
    if isinstance(value, (list, tuple)):
        return [plain(each) for each in value]
    if isinstance(value, dict):
        return {str(key): plain(each) for key, each in value.items()}
    if isinstance(value, dbus.Boolean):
        return bool(value)
    if isinstance(value, (int, float)):
        return int(value)
    return str(value)


class Chooser(PlainObject):
    def __init__(self, connection, parameters):
        super().__init__(connection, PORTAL_OBJ)
        self.answer = parameters.get('answer', 'choose')
        self.uri = parameters.get('uri', 'file:///tmp/chosen')
        self.calls = []
        self.closed = []

    def ask(self, method, parent, title, options, sender):
        self.calls.append({'method': method, 'parent': str(parent), 'title': str(title),
                           'options': plain(options)})
        if self.answer == 'refuse':
            raise dbus.exceptions.DBusException('no file chooser here',
                                                name='org.freedesktop.portal.Error.Failed')
        token = str(options.get('handle_token', 'unnamed'))
        path = '%s/request/%s/%s' % (PORTAL_OBJ, sender[1:].replace('.', '_'), token)
        request = Request(self, path)

        def respond():
            if not request.open or self.answer == 'never':
                return False
            if self.answer == 'cancel':
                request.Response(dbus.UInt32(1), dbus.Dictionary({}, signature='sv'))
            else:
                request.Response(dbus.UInt32(0), dbus.Dictionary(
                    {'uris': dbus.Array([self.uri], signature='s')}, signature='sv'))
            request.finish()
            return False

        GLib.timeout_add(ANSWER_AFTER_MS, respond)
        return dbus.ObjectPath(path)

    @dbus.service.method(CHOOSER_IFACE, in_signature='ssa{sv}', out_signature='o',
                         sender_keyword='sender')
    def OpenFile(self, parent, title, options, sender=None):
        return self.ask('OpenFile', parent, title, options, sender)

    @dbus.service.method(CHOOSER_IFACE, in_signature='ssa{sv}', out_signature='o',
                         sender_keyword='sender')
    def SaveFile(self, parent, title, options, sender=None):
        return self.ask('SaveFile', parent, title, options, sender)


def load(mock, parameters):
    chooser = Chooser(mock.connection, parameters)
    mock.chooser = chooser
    mock.AddMethod(MAIN_IFACE, 'Calls', '', 's', lambda self: json.dumps(self.chooser.calls))
    mock.AddMethod(MAIN_IFACE, 'Closed', '', 'as', lambda self: self.chooser.closed)
