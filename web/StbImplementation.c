// stb's implementation for the browser build; the desktop links Debian's libstb instead.
// stb_truetype uses stb_rect_pack's when it comes first.
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
// The sounds' Ogg Vorbis decoder: its implementation is in its header.
#include <stb/stb_vorbis.h>
