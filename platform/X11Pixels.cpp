// Image requests on the toolkit's own X connection, from the main thread (the connection is
// safe to share). The server is asked once per window whether its visual takes the canvas's
// pixels unchanged; a window system other than X11, or a build without xcb, never sends.
#include "platform/X11Pixels.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#if defined(ORBISKOP_X11) && defined(QT_FEATURE_xcb) && QT_FEATURE_xcb == 1
#define ORBISKOP_SENDS_TO_X11 1
#include <xcb/xcb.h>
#endif

namespace X11Pixels {

void PackRows(const QImage& canvas, const QRect& rect, int zoom, std::uint32_t* out)
{
    const std::size_t width = static_cast<std::size_t>(rect.width());
    const std::uint32_t* packedRow = nullptr;  // the last row packed, for the rows of the same canvas row
    int packedCanvasRow = -1;
    for (int y = rect.top(); y <= rect.bottom(); ++y, out += width) {
        const int canvasRow = y / zoom;
        if (canvasRow == packedCanvasRow) {
            std::memcpy(out, packedRow, width * 4);
            continue;
        }
        const auto* in = reinterpret_cast<const std::uint32_t*>(canvas.constScanLine(canvasRow));
        if (zoom == 1) {
            std::memcpy(out, in + rect.left(), width * 4);
        } else {
            for (std::size_t i = 0; i < width; ++i)
                out[i] = in[(rect.left() + static_cast<int>(i)) / zoom];
        }
        packedRow = out;
        packedCanvasRow = canvasRow;
    }
}

#ifdef ORBISKOP_SENDS_TO_X11

namespace {

xcb_connection_t* Connection = nullptr;
xcb_window_t Window = 0;       // the window last asked about
bool WindowTakesPixels = false;
xcb_gcontext_t Context = 0;    // no exposure events for the requests
std::uint8_t Depth = 0;
std::size_t MaxPixels = 0;     // pixels one image request may carry
std::vector<std::uint32_t> Packed;

template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
ReplyPointer<Reply> Owned(Reply* reply, xcb_generic_error_t* error)
{
    std::free(error);  // a window gone meanwhile: no answer, and no error left for the toolkit to report
    return ReplyPointer<Reply>(reply, &std::free);
}

// Whether pixels of this depth travel as 32 bits each, rows without padding beyond them.
bool ThirtyTwoBitsAPixel(const xcb_setup_t* setup, std::uint8_t depth)
{
    for (auto format = xcb_setup_pixmap_formats_iterator(setup); format.rem; xcb_format_next(&format))
        if (format.data->depth == depth)
            return format.data->bits_per_pixel == 32 && format.data->scanline_pad <= 32;
    return false;
}

// Whether the visual keeps red, green and blue in the bytes a canvas pixel keeps them in.
bool VisualTakesCanvasPixels(const xcb_setup_t* setup, xcb_visualid_t visual, std::uint8_t depth)
{
    for (auto screen = xcb_setup_roots_iterator(setup); screen.rem; xcb_screen_next(&screen))
        for (auto depths = xcb_screen_allowed_depths_iterator(screen.data); depths.rem; xcb_depth_next(&depths)) {
            if (depths.data->depth != depth)
                continue;
            for (auto type = xcb_depth_visuals_iterator(depths.data); type.rem; xcb_visualtype_next(&type))
                if (type.data->visual_id == visual)
                    return (type.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR ||
                            type.data->_class == XCB_VISUAL_CLASS_DIRECT_COLOR) &&
                           type.data->red_mask == 0xFF0000u && type.data->green_mask == 0x00FF00u &&
                           type.data->blue_mask == 0x0000FFu;
        }
    return false;
}

bool AskServer(xcb_connection_t* connection, xcb_window_t window)
{
    const auto geometryCookie = xcb_get_geometry(connection, window);
    const auto attributesCookie = xcb_get_window_attributes(connection, window);
    xcb_generic_error_t* error = nullptr;
    const auto geometry = Owned(xcb_get_geometry_reply(connection, geometryCookie, &error), error);
    error = nullptr;
    const auto attributes = Owned(xcb_get_window_attributes_reply(connection, attributesCookie, &error), error);
    if (!geometry || !attributes)
        return false;
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const std::uint8_t nativeOrder =
        std::endian::native == std::endian::little ? XCB_IMAGE_ORDER_LSB_FIRST : XCB_IMAGE_ORDER_MSB_FIRST;
    if (setup->image_byte_order != nativeOrder || (geometry->depth != 24 && geometry->depth != 32) ||
        !ThirtyTwoBitsAPixel(setup, geometry->depth) ||
        !VisualTakesCanvasPixels(setup, attributes->visual, geometry->depth))
        return false;
    const std::size_t requestBytes = std::size_t{xcb_get_maximum_request_length(connection)} * 4;
    if (requestBytes <= sizeof(xcb_put_image_request_t) + 4)
        return false;
    MaxPixels = (requestBytes - sizeof(xcb_put_image_request_t)) / 4;
    Depth = geometry->depth;
    Context = xcb_generate_id(connection);
    const std::uint32_t noExposures[] = {0};
    xcb_create_gc(connection, Context, window, XCB_GC_GRAPHICS_EXPOSURES, noExposures);
    return true;
}

// The application's connection to the X server, or null on another window system; looked up
// once for each application object, as every repaint asks.
xcb_connection_t* ToolkitConnection()
{
    static const QGuiApplication* askedFor = nullptr;
    static xcb_connection_t* connection = nullptr;
    if (qGuiApp != askedFor) {
        askedFor = qGuiApp;
        connection = nullptr;
        if (qGuiApp && QGuiApplication::platformName() == QLatin1String("xcb"))
            if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
                connection = x11->connection();
    }
    return connection;
}

} // namespace

bool Usable(QWidget& window)
{
    // X11 coordinates and sizes are 16-bit; a scale factor would make window pixels device
    // pixels of another size.
    const QWindow* handle = window.windowHandle();
    if (!handle || !handle->handle() || window.devicePixelRatioF() != 1.0 || window.width() > 32767 ||
        window.height() > 32767)
        return false;
    xcb_connection_t* connection = ToolkitConnection();
    if (!connection || xcb_connection_has_error(connection))
        return false;
    const auto id = static_cast<xcb_window_t>(window.winId());
    if (connection != Connection || id != Window) {
        Forget();
        Connection = connection;
        Window = id;
        WindowTakesPixels = AskServer(connection, id);
    }
    return WindowTakesPixels;
}

void Send(const QImage& canvas, const QRect& windowRect, int zoom)
{
    if (!WindowTakesPixels || zoom < 1 || canvas.format() != QImage::Format_RGB32)
        return;
    const QRect rect = windowRect & QRect(0, 0, canvas.width() * zoom, canvas.height() * zoom);
    if (rect.isEmpty())
        return;
    const int columns = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(rect.width()), MaxPixels));
    for (int left = rect.left(); left <= rect.right(); left += columns) {
        const int width = std::min(columns, rect.right() - left + 1);
        const int rows = static_cast<int>(std::max<std::size_t>(MaxPixels / static_cast<std::size_t>(width), 1));
        for (int top = rect.top(); top <= rect.bottom(); top += rows) {
            const QRect part(left, top, width, std::min(rows, rect.bottom() - top + 1));
            const std::size_t pixels = static_cast<std::size_t>(part.width()) * static_cast<std::size_t>(part.height());
            Packed.resize(pixels);
            PackRows(canvas, part, zoom, Packed.data());
            xcb_put_image(Connection, XCB_IMAGE_FORMAT_Z_PIXMAP, Window, Context, static_cast<std::uint16_t>(part.width()),
                          static_cast<std::uint16_t>(part.height()), static_cast<std::int16_t>(part.left()),
                          static_cast<std::int16_t>(part.top()), 0, Depth, static_cast<std::uint32_t>(pixels * 4),
                          reinterpret_cast<const std::uint8_t*>(Packed.data()));
        }
    }
}

void Flush()
{
    if (WindowTakesPixels)
        xcb_flush(Connection);
}

void Forget()
{
    if (Context != 0 && Connection == ToolkitConnection())
        xcb_free_gc(Connection, Context);
    Connection = nullptr;
    Window = 0;
    WindowTakesPixels = false;
    Context = 0;
}

#else

bool Usable(QWidget&)
{
    return false;
}

void Send(const QImage&, const QRect&, int) {}

void Flush() {}

void Forget() {}

#endif

} // namespace X11Pixels
