"""giflib's own decoder, through ctypes: a whole GIF file read as DGifSlurp reads it, for tests
that judge our files by a decoder we did not write."""

import ctypes


class GifFileType(ctypes.Structure):
    """The beginning of giflib's GifFileType, as far as the image count."""
    _fields_ = [("SWidth", ctypes.c_int), ("SHeight", ctypes.c_int),
                ("SColorResolution", ctypes.c_int), ("SBackGroundColor", ctypes.c_int),
                ("AspectByte", ctypes.c_ubyte), ("SColorMap", ctypes.c_void_p),
                ("ImageCount", ctypes.c_int)]


def slurp(path):
    """The file's image count and screen size, {"images", "width", "height"}, once giflib has
    read every image; ValueError when it cannot."""
    gif = ctypes.CDLL("libgif.so.7")
    gif.DGifOpenFileName.restype = ctypes.POINTER(GifFileType)
    gif.DGifOpenFileName.argtypes = [ctypes.c_char_p, ctypes.POINTER(ctypes.c_int)]
    gif.DGifSlurp.argtypes = [ctypes.POINTER(GifFileType)]
    gif.DGifCloseFile.argtypes = [ctypes.POINTER(GifFileType), ctypes.POINTER(ctypes.c_int)]
    error = ctypes.c_int(0)
    handle = gif.DGifOpenFileName(str(path).encode(), ctypes.byref(error))
    if not handle:
        raise ValueError(f"giflib cannot open {path}: error {error.value}")
    try:
        if gif.DGifSlurp(handle) != 1:
            raise ValueError(f"giflib cannot read every image of {path}")
        return {"images": handle.contents.ImageCount, "width": handle.contents.SWidth,
                "height": handle.contents.SHeight}
    finally:
        gif.DGifCloseFile(handle, ctypes.byref(error))
