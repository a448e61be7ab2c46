// Image requests on the toolkit's own X connection, from the main thread (the connection is
// safe to share). The server is asked once per window whether its visual takes the canvas's
// pixels unchanged; a window system other than X11, or a build without xcb, never sends.
#include "platform/X11Pixels.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QRegion>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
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

std::vector<Band> Bands(const QImage& canvas, const QRect& rect, int zoom)
{
    std::vector<Band> bands;
    const int left = rect.left() / zoom, right = rect.right() / zoom;
    for (int top = rect.top(); top <= rect.bottom();) {
        const int canvasRow = top / zoom;
        const int bottom = std::min(rect.bottom(), canvasRow * zoom + zoom - 1);
        const auto* row = reinterpret_cast<const std::uint32_t*>(canvas.constScanLine(canvasRow));
        const std::uint32_t first = row[left];
        const bool oneColor = std::all_of(row + left + 1, row + right + 1, [first](std::uint32_t p) { return p == first; });
        Band* last = bands.empty() ? nullptr : &bands.back();
        if (last && last->OneColor == oneColor && (!oneColor || last->Color == first))
            last->Rect.setBottom(bottom);
        else
            bands.push_back({QRect(rect.left(), top, rect.width(), bottom - top + 1), oneColor, oneColor ? first : 0});
        top = bottom + 1;
    }
    return bands;
}

#ifdef ORBISKOP_SENDS_TO_X11

namespace {

xcb_connection_t* Connection = nullptr;
xcb_window_t Window = 0;       // the window last asked about
bool WindowTakesPixels = false;
xcb_gcontext_t Context = 0;    // no exposure events for the requests; for the window and the notice
std::uint32_t Foreground = 0;  // the fill colour of Context
constexpr std::uint32_t White = 0xFFFFFFFFu;
std::uint8_t Depth = 0;
std::size_t MaxPixels = 0;     // pixels one image request may carry
std::vector<std::uint32_t> Packed;
QRegion Uncovered;              // what the X server said the window lost, since last taken
xcb_window_t Overlay = 0;       // the notice's child window, once made
QImage OverlayPicture;          // what it shows
bool OverlayMapped = false;

void SendOverlay();

// Notes the window's Expose events as the application takes them from the X server, before
// the toolkit turns them into paints; the toolkit adds exposes of its own, which lose nothing.
class ExposeWatch : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7F) == XCB_EXPOSE) {
            const auto* expose = static_cast<const xcb_expose_event_t*>(message);
            if (expose->window == Window && WindowTakesPixels)
                Uncovered += QRect(expose->x, expose->y, expose->width, expose->height);
            else if (expose->window == Overlay && Overlay != 0 && expose->count == 0)
                SendOverlay();
        }
        return false;
    }
};

// Pixels packed for one request at most: a buffer this size stays in the cache, where one for
// a whole screen would be fresh memory, faulted in page by page at the first paint.
constexpr std::size_t PackedPixels = 64 * 1024;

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
    const std::uint32_t values[] = {White, 0};
    xcb_create_gc(connection, Context, window, XCB_GC_FOREGROUND | XCB_GC_GRAPHICS_EXPOSURES, values);
    Foreground = White;
    return true;
}

// The application's connection to the X server, or null on another window system; looked up
// once for each application object, as every repaint asks. The expose watch goes with it.
xcb_connection_t* ToolkitConnection()
{
    static const QGuiApplication* askedFor = nullptr;
    static xcb_connection_t* connection = nullptr;
    static ExposeWatch watch;
    if (qGuiApp != askedFor) {
        askedFor = qGuiApp;
        connection = nullptr;
        if (qGuiApp && QGuiApplication::platformName() == QLatin1String("xcb"))
            if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
                connection = x11->connection();
                qGuiApp->installNativeEventFilter(&watch);
            }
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

namespace {

void PutImage(xcb_drawable_t target, const QRect& part, const std::uint32_t* pixels)
{
    const std::size_t count = static_cast<std::size_t>(part.width()) * static_cast<std::size_t>(part.height());
    xcb_put_image(Connection, XCB_IMAGE_FORMAT_Z_PIXMAP, target, Context, static_cast<std::uint16_t>(part.width()),
                  static_cast<std::uint16_t>(part.height()), static_cast<std::int16_t>(part.left()),
                  static_cast<std::int16_t>(part.top()), 0, Depth, static_cast<std::uint32_t>(count * 4),
                  reinterpret_cast<const std::uint8_t*>(pixels));
}

void Fill(const QRect& rect, std::uint32_t pixel)
{
    if (pixel != Foreground) {
        xcb_change_gc(Connection, Context, XCB_GC_FOREGROUND, &pixel);
        Foreground = pixel;
    }
    const xcb_rectangle_t box{static_cast<std::int16_t>(rect.left()), static_cast<std::int16_t>(rect.top()),
                              static_cast<std::uint16_t>(rect.width()), static_cast<std::uint16_t>(rect.height())};
    xcb_poly_fill_rectangle(Connection, Window, Context, 1, &box);
}

// The pixels of image under rect (target's pixels; each image pixel covers zoom x zoom of them).
void SendPixels(xcb_drawable_t target, const QImage& image, const QRect& rect, int zoom)
{
    // Whole rows of an unzoomed image lie one after the other as a request wants them, and go
    // from the image itself; all else is packed, a part at a time.
    const bool wholeRows = zoom == 1 && rect.width() == image.width() && image.bytesPerLine() == image.width() * 4;
    const std::size_t perRequest = wholeRows ? MaxPixels : std::min(MaxPixels, PackedPixels);
    const int columns = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(rect.width()), perRequest));
    for (int left = rect.left(); left <= rect.right(); left += columns) {
        const int width = std::min(columns, rect.right() - left + 1);
        const int rows = static_cast<int>(std::max<std::size_t>(perRequest / static_cast<std::size_t>(width), 1));
        for (int top = rect.top(); top <= rect.bottom(); top += rows) {
            const QRect part(left, top, width, std::min(rows, rect.bottom() - top + 1));
            if (wholeRows) {
                PutImage(target, part, reinterpret_cast<const std::uint32_t*>(image.constScanLine(part.top())));
                continue;
            }
            Packed.resize(static_cast<std::size_t>(part.width()) * static_cast<std::size_t>(part.height()));
            PackRows(image, part, zoom, Packed.data());
            PutImage(target, part, Packed.data());
        }
    }
}

} // namespace

void Send(const QImage& canvas, const QRect& windowRect, int zoom)
{
    if (!WindowTakesPixels || zoom < 1 || canvas.format() != QImage::Format_RGB32)
        return;
    const QRect shown(0, 0, canvas.width() * zoom, canvas.height() * zoom);
    if (!shown.contains(windowRect))
        for (const QRect& beyond : QRegion(windowRect).subtracted(shown))
            Fill(beyond, White);
    const QRect rect = windowRect & shown;
    if (rect.isEmpty())
        return;
    if (static_cast<std::int64_t>(rect.width()) * rect.height() < BandedPixels) {
        SendPixels(Window, canvas, rect, zoom);
        return;
    }
    for (const Band& band : Bands(canvas, rect, zoom)) {
        if (band.OneColor)
            Fill(band.Rect, band.Color);
        else
            SendPixels(Window, canvas, band.Rect, zoom);
    }
}

namespace {

void SendOverlay()
{
    if (!OverlayMapped || OverlayPicture.isNull())
        return;
    SendPixels(Overlay, OverlayPicture, OverlayPicture.rect(), 1);
    xcb_flush(Connection);
}

xcb_atom_t Atom(const char* name)
{
    const auto cookie = xcb_intern_atom(Connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_generic_error_t* error = nullptr;
    const auto reply = Owned(xcb_intern_atom_reply(Connection, cookie, &error), error);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

void Name(xcb_window_t window, const QByteArray& title)
{
    static xcb_connection_t* askedOn = nullptr;
    static xcb_atom_t netName = XCB_ATOM_NONE, utf8 = XCB_ATOM_NONE;
    if (askedOn != Connection) {
        askedOn = Connection;
        netName = Atom("_NET_WM_NAME");
        utf8 = Atom("UTF8_STRING");
    }
    if (utf8 == XCB_ATOM_NONE)
        return;
    for (const xcb_atom_t property : {static_cast<xcb_atom_t>(XCB_ATOM_WM_NAME), netName})
        if (property != XCB_ATOM_NONE)
            xcb_change_property(Connection, XCB_PROP_MODE_REPLACE, window, property, utf8, 8,
                                static_cast<std::uint32_t>(title.size()), title.constData());
}

} // namespace

void ShowOverlay(const QImage& picture, const QPoint& topLeft, const QByteArray& title)
{
    if (!WindowTakesPixels || picture.isNull() || picture.width() > 32767 || picture.height() > 32767)
        return;
    OverlayPicture = picture.convertToFormat(QImage::Format_RGB32);
    const std::uint32_t place[] = {static_cast<std::uint32_t>(topLeft.x()), static_cast<std::uint32_t>(topLeft.y()),
                                   static_cast<std::uint32_t>(picture.width()), static_cast<std::uint32_t>(picture.height()),
                                   XCB_STACK_MODE_ABOVE};
    if (Overlay == 0) {
        // Only exposures: keys and the mouse go on to the window below, as do its cursor and colours.
        Overlay = xcb_generate_id(Connection);
        const std::uint32_t events[] = {XCB_EVENT_MASK_EXPOSURE};
        xcb_create_window(Connection, XCB_COPY_FROM_PARENT, Overlay, Window, static_cast<std::int16_t>(topLeft.x()),
                          static_cast<std::int16_t>(topLeft.y()), static_cast<std::uint16_t>(picture.width()),
                          static_cast<std::uint16_t>(picture.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, events);
    } else {
        xcb_configure_window(Connection, Overlay,
                             XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                                 XCB_CONFIG_WINDOW_HEIGHT | XCB_CONFIG_WINDOW_STACK_MODE,
                             place);
    }
    Name(Overlay, title);
    xcb_map_window(Connection, Overlay);
    // A notice that replaces one on the screen gets no exposure where it stays the same size.
    if (OverlayMapped)
        SendPixels(Overlay, OverlayPicture, OverlayPicture.rect(), 1);
    OverlayMapped = true;
    xcb_flush(Connection);
}

bool OverlayShown()
{
    return OverlayMapped;
}

void HideOverlay()
{
    if (!OverlayMapped)
        return;
    xcb_unmap_window(Connection, Overlay);
    xcb_flush(Connection);
    OverlayMapped = false;
}

void Flush()
{
    if (WindowTakesPixels)
        xcb_flush(Connection);
}

QRegion TakeUncovered()
{
    return std::exchange(Uncovered, QRegion());
}

void Forget()
{
    if (Connection == ToolkitConnection()) {
        if (Overlay != 0)
            xcb_destroy_window(Connection, Overlay);
        if (Context != 0)
            xcb_free_gc(Connection, Context);
    }
    Overlay = 0;
    OverlayPicture = QImage();
    OverlayMapped = false;
    Connection = nullptr;
    Window = 0;
    WindowTakesPixels = false;
    Context = 0;
    Uncovered = QRegion();
}

#else

bool Usable(QWidget&)
{
    return false;
}

void Send(const QImage&, const QRect&, int) {}

void Flush() {}

QRegion TakeUncovered()
{
    return {};
}

void ShowOverlay(const QImage&, const QPoint&, const QByteArray&) {}

void HideOverlay() {}

bool OverlayShown()
{
    return false;
}

void Forget() {}

#endif

} // namespace X11Pixels
