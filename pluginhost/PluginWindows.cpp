/*
 * Raises the windows of one process group under X11. It finds the atoms it needs on the server and
 * walks each screen's _NET_CLIENT_LIST. For each window whose _NET_WM_PID belongs to a process in
 * the group, it asks the window manager to restack the window above the others. It does nothing on
 * other platforms or when any atom is missing.
 */
#include "pluginhost/PluginWindows.h"

#include <QGuiApplication>

#ifdef VOPA_HAVE_XCB
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <vector>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

namespace vopa {

#ifdef VOPA_HAVE_XCB
namespace {

xcb_atom_t Atom(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, std::uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : XCB_ATOM_NONE;
    // The reply is malloc'd by xcb and is freed here even when null.
    std::free(r);
    return a;
}

// The 32-bit values of a property (a window list, a process id).
std::vector<std::uint32_t> Property(xcb_connection_t* c, xcb_window_t w, xcb_atom_t name, xcb_atom_t type)
{
    std::vector<std::uint32_t> out;
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, name, type, 0, 4096), nullptr);
    if (r && r->format == 32) {
        const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(r));
        // The length is in bytes, so dividing by 4 gives the number of values.
        out.assign(v, v + xcb_get_property_value_length(r) / 4);
    }
    std::free(r);
    return out;
}

}  // namespace
#endif

void RaiseWindowsOfGroup(qint64 group)
{
#ifdef VOPA_HAVE_XCB
    // The native X11 interface exists only under the xcb platform, for example not under Wayland.
    if (group <= 0 || QGuiApplication::platformName() != QLatin1String("xcb")) return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) return;
    const xcb_atom_t clients = Atom(c, "_NET_CLIENT_LIST"), pidAtom = Atom(c, "_NET_WM_PID"),
                     restack = Atom(c, "_NET_RESTACK_WINDOW");
    if (clients == XCB_ATOM_NONE || pidAtom == XCB_ATOM_NONE || restack == XCB_ATOM_NONE) return;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (; screens.rem; xcb_screen_next(&screens)) {
        const xcb_window_t root = screens.data->root;
        for (const std::uint32_t w : Property(c, root, clients, XCB_ATOM_WINDOW)) {
            const std::vector<std::uint32_t> pid = Property(c, w, pidAtom, XCB_ATOM_CARDINAL);
            // Windows with no pid, and processes that have ended (getpgid fails) or lie in another
            // group, are skipped.
            if (pid.empty() || ::getpgid(pid_t(pid[0])) != pid_t(group)) continue;
            // Asked of the window manager as a pager would ask it: raise
            // the window, leave the focus.
            xcb_client_message_event_t m{};
            m.response_type = XCB_CLIENT_MESSAGE;
            m.format = 32;
            m.window = w;
            m.type = restack;
            m.data.data32[0] = 2;  // from a pager
            m.data.data32[1] = XCB_WINDOW_NONE;
            m.data.data32[2] = XCB_STACK_MODE_ABOVE;
            // Restack requests go to the root window with the substructure masks, which is how a
            // window manager receives them.
            xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                           reinterpret_cast<const char*>(&m));
        }
    }
    // The messages are only queued until the flush.
    xcb_flush(c);
#else
    Q_UNUSED(group);
#endif
}

}  // namespace vopa
