// The embedded pictures: headers read field by field, little-endian for BMP
// and ICO, big-endian for PNG.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "resources/art.h"
#include "resources/resource_ids.h"

namespace {

using res::ResourceBytes;

// The shift binds tighter than the or, so bytes 36 04 give 0x0436. The range is not checked here;
// the tests assert the size before they read.
std::uint32_t Le16(ResourceBytes b, std::size_t at) { return b[at] | b[at + 1] << 8; }
std::uint32_t Le32(ResourceBytes b, std::size_t at) { return Le16(b, at) | Le16(b, at + 2) << 16; }
// Width and height are signed in a BMP header, where a negative height means that the top row
// comes first.
std::int32_t LeSigned32(ResourceBytes b, std::size_t at) { return static_cast<std::int32_t>(Le32(b, at)); }
std::uint32_t Be32(ResourceBytes b, std::size_t at) {
  // The first byte is widened to unsigned before its shift by 24, since a value of 0x80 or more
  // would otherwise reach the sign bit of int.
  return std::uint32_t{b[at]} << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3];
}

// Rows are padded to whole 32-bit words: 88 pixels of 8 bits are 704 bits, (704 + 31) / 32 = 22
// words, 88 bytes. A 1-bit mask row of 48 pixels takes 2 words, 8 bytes.
std::size_t Stride(std::size_t width, std::size_t bits) { return (width * bits + 31) / 32 * 4; }

TEST(Badge, IsAn88By31PictureOf256ColoursUncompressed) {
  const ResourceBytes bmp = res::LoadBitmapFile(res::kIdbInstallBadge);
  // 54 is the 14-byte file header plus the 40-byte info header, so the header reads below stay in
  // range.
  ASSERT_GE(bmp.size(), 54u);
  EXPECT_EQ(bmp[0], 'B');
  EXPECT_EQ(bmp[1], 'M');
  EXPECT_EQ(Le32(bmp, 2), bmp.size());           // bfSize
  EXPECT_EQ(Le32(bmp, 10), 14u + 40u + 1024u);   // bfOffBits: after 256 palette entries
  EXPECT_EQ(Le32(bmp, 14), 40u);                 // biSize: BITMAPINFOHEADER
  EXPECT_EQ(LeSigned32(bmp, 18), 88);            // biWidth
  EXPECT_EQ(LeSigned32(bmp, 22), 31);            // biHeight: positive, bottom row first
  EXPECT_EQ(Le16(bmp, 26), 1u);                  // biPlanes
  EXPECT_EQ(Le16(bmp, 28), 8u);                  // biBitCount
  EXPECT_EQ(Le32(bmp, 30), 0u);                  // biCompression: BI_RGB
  EXPECT_EQ(Le32(bmp, 34), Stride(88, 8) * 31);  // biSizeImage
  EXPECT_EQ(Le32(bmp, 46), 256u);                // biClrUsed
  // 1078 bytes come before the pixels and 88 * 31 = 2728 hold them: 3806 in all, with nothing
  // after.
  EXPECT_EQ(bmp.size(), 14u + 40u + 1024u + Stride(88, 8) * 31);
  const auto size = res::BitmapSize(res::kIdbInstallBadge);
  ASSERT_TRUE(size.has_value());
  EXPECT_EQ(size->width, 88);
  EXPECT_EQ(size->height, 31);
}

TEST(Badge, PngHasTheSameSize) {
  const ResourceBytes png = res::LoadBitmapPng(res::kIdbInstallBadge);
  // 8 bytes of signature and 25 of the IHDR chunk, which holds the fields read below.
  ASSERT_GE(png.size(), 33u);
  EXPECT_EQ(std::memcmp(png.data(), "\x89PNG\r\n\x1a\n", 8), 0);
  // The width follows the signature, the chunk length and the chunk type: 8 + 4 + 4 = 16.
  EXPECT_EQ(Be32(png, 16), 88u);
  EXPECT_EQ(Be32(png, 20), 31u);
}

TEST(Icon, HoldsTheEightImagesOfTheGroup) {
  const ResourceBytes ico = res::LoadIconFile(res::kIdiMainIcon);
  ASSERT_GE(ico.size(), 6u + 8u * 16u);
  EXPECT_EQ(Le16(ico, 0), 0u);  // reserved
  EXPECT_EQ(Le16(ico, 2), 1u);  // type: icon
  ASSERT_EQ(Le16(ico, 4), 8u);  // count
  // In file order; the 32-pixel size pairs 8 bits with 24 where the others have 32.
  const struct {
    std::uint32_t size, bits;
  } expected[] = {{16, 8}, {16, 32}, {24, 8}, {24, 32}, {32, 8}, {32, 24}, {48, 8}, {48, 32}};
  // The directory takes 6 + 8 * 16 = 134 bytes, and the first image has to start right there.
  std::size_t end = 6 + 8 * 16;
  for (std::size_t i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    const std::size_t entry = 6 + 16 * i;
    const std::uint32_t size = expected[i].size, bits = expected[i].bits;
    EXPECT_EQ(ico[entry + 0], size);        // bWidth
    EXPECT_EQ(ico[entry + 1], size);        // bHeight
    EXPECT_EQ(ico[entry + 2], 0u);          // bColorCount: 0 from 8 bits up
    EXPECT_EQ(Le16(ico, entry + 4), 1u);    // wPlanes
    EXPECT_EQ(Le16(ico, entry + 6), bits);  // wBitCount
    const std::uint32_t length = Le32(ico, entry + 8), offset = Le32(ico, entry + 12);
    EXPECT_EQ(offset, end) << "images follow each other without gaps";
    // Added as size_t, so where that is 64 bits wide a large offset and length cannot wrap around
    // and pass.
    ASSERT_LE(std::size_t{offset} + length, ico.size());
    end = offset + length;

    // The image: BITMAPINFOHEADER of twice the height, colours, mask.
    EXPECT_EQ(Le32(ico, offset), 40u);
    EXPECT_EQ(LeSigned32(ico, offset + 4), static_cast<std::int32_t>(size));
    EXPECT_EQ(LeSigned32(ico, offset + 8), static_cast<std::int32_t>(2 * size));
    EXPECT_EQ(Le16(ico, offset + 12), 1u);
    EXPECT_EQ(Le16(ico, offset + 14), bits);
    EXPECT_EQ(Le32(ico, offset + 16), 0u);
    const std::size_t palette = bits == 8 ? 256 * 4 : 0;
    // Colour rows plus 1-bit mask rows: at 16 pixels and 8 bits, 16 * 16 + 4 * 16 = 320, which
    // makes the image 40 + 1024 + 320 = 1384 bytes long.
    const std::size_t pixels = Stride(size, bits) * size + Stride(size, 1) * size;
    EXPECT_EQ(Le32(ico, offset + 20), pixels);
    EXPECT_EQ(length, 40 + palette + pixels);

    // The description the window system reads agrees with the file.
    ASSERT_EQ(res::IconGroupImages(res::kIdiMainIcon).size(), 8u);
    const res::IconImageFormat& format = res::IconGroupImages(res::kIdiMainIcon)[i];
    EXPECT_EQ(format.width, static_cast<int>(size));
    EXPECT_EQ(format.height, static_cast<int>(size));
    EXPECT_EQ(format.bitsPerPixel, static_cast<int>(bits));
  }
  // Together with the offset check in the loop this leaves no byte outside the directory and the
  // images.
  EXPECT_EQ(end, ico.size());
}

TEST(Icon, PngAtEverySize) {
  for (int size : res::kIconSizes) {
    SCOPED_TRACE(size);
    const ResourceBytes png = res::LoadIconPng(res::kIdiMainIcon, size);
    ASSERT_GE(png.size(), 33u);
    EXPECT_EQ(std::memcmp(png.data(), "\x89PNG\r\n\x1a\n", 8), 0);
    EXPECT_EQ(std::memcmp(png.data() + 12, "IHDR", 4), 0);
    EXPECT_EQ(Be32(png, 16), static_cast<std::uint32_t>(size));
    EXPECT_EQ(Be32(png, 20), static_cast<std::uint32_t>(size));
    EXPECT_EQ(png[24], 8u);  // bit depth
    EXPECT_EQ(png[25], 6u);  // colour type: RGBA
  }
}

TEST(Art, OtherIdsAndSizesAreEmpty) {
  // An id of the other kind yields an empty result, and so do id 0 and a size the icon does not
  // have.
  EXPECT_TRUE(res::LoadBitmapFile(res::kIdiMainIcon).empty());
  EXPECT_TRUE(res::LoadBitmapPng(0).empty());
  EXPECT_TRUE(res::LoadIconFile(res::kIdbInstallBadge).empty());
  EXPECT_TRUE(res::LoadIconPng(res::kIdiMainIcon, 64).empty());
  EXPECT_TRUE(res::LoadIconPng(res::kIdbInstallBadge, 16).empty());
  EXPECT_TRUE(res::IconGroupImages(res::kIdbInstallBadge).empty());
  EXPECT_FALSE(res::BitmapSize(res::kIdiMainIcon).has_value());
}

}  // namespace
