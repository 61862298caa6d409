"""Small pictures for the demo site's file store, drawn and encoded here as baseline JPEG (no image
library is needed): user photos, camera snapshots and firm logos."""

import math
import struct

# The example tables of the JPEG standard: quantisation, zig-zag order and Huffman codes.
LUMINANCE_QUANT = [16, 11, 10, 16, 24, 40, 51, 61, 12, 12, 14, 19, 26, 58, 60, 55, 14, 13, 16, 24, 40, 57, 69, 56,
                   14, 17, 22, 29, 51, 87, 80, 62, 18, 22, 37, 56, 68, 109, 103, 77, 24, 35, 55, 64, 81, 104, 113, 92,
                   49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99]
CHROMINANCE_QUANT = [17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99, 24, 26, 56, 99, 99, 99, 99, 99,
                     47, 66, 99, 99, 99, 99, 99, 99] + [99] * 32
ZIGZAG = [0, 1, 8, 16, 9, 2, 3, 10, 17, 24, 32, 25, 18, 11, 4, 5, 12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6, 7, 14,
          21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53,
          60, 61, 54, 47, 55, 62, 63]
DC_LUMINANCE = ([0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0], list(range(12)))
DC_CHROMINANCE = ([0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0], list(range(12)))
AC_LUMINANCE = ([0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7d], [
    0x01, 0x02, 0x03, 0x00, 0x04, 0x11, 0x05, 0x12, 0x21, 0x31, 0x41, 0x06, 0x13, 0x51, 0x61, 0x07, 0x22, 0x71, 0x14,
    0x32, 0x81, 0x91, 0xa1, 0x08, 0x23, 0x42, 0xb1, 0xc1, 0x15, 0x52, 0xd1, 0xf0, 0x24, 0x33, 0x62, 0x72, 0x82, 0x09,
    0x0a, 0x16, 0x17, 0x18, 0x19, 0x1a, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2a, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3a,
    0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5a, 0x63, 0x64, 0x65,
    0x66, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88,
    0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9a, 0xa2, 0xa3, 0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9,
    0xaa, 0xb2, 0xb3, 0xb4, 0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba, 0xc2, 0xc3, 0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca,
    0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda, 0xe1, 0xe2, 0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xea,
    0xf1, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa])
AC_CHROMINANCE = ([0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77], [
    0x00, 0x01, 0x02, 0x03, 0x11, 0x04, 0x05, 0x21, 0x31, 0x06, 0x12, 0x41, 0x51, 0x07, 0x61, 0x71, 0x13, 0x22, 0x32,
    0x81, 0x08, 0x14, 0x42, 0x91, 0xa1, 0xb1, 0xc1, 0x09, 0x23, 0x33, 0x52, 0xf0, 0x15, 0x62, 0x72, 0xd1, 0x0a, 0x16,
    0x24, 0x34, 0xe1, 0x25, 0xf1, 0x17, 0x18, 0x19, 0x1a, 0x26, 0x27, 0x28, 0x29, 0x2a, 0x35, 0x36, 0x37, 0x38, 0x39,
    0x3a, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5a, 0x63, 0x64,
    0x65, 0x66, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a, 0x82, 0x83, 0x84, 0x85, 0x86,
    0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9a, 0xa2, 0xa3, 0xa4, 0xa5, 0xa6, 0xa7,
    0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4, 0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba, 0xc2, 0xc3, 0xc4, 0xc5, 0xc6, 0xc7, 0xc8,
    0xc9, 0xca, 0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda, 0xe2, 0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9,
    0xea, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa])

COSINES = [[math.cos((2 * x + 1) * u * math.pi / 16) * (math.sqrt(0.5) if u == 0 else 1.0) / 2 for x in range(8)]
           for u in range(8)]


def huffman_codes(table):
    bits, values = table
    codes, code, index = {}, 0, 0
    for length in range(1, 17):
        for _ in range(bits[length - 1]):
            codes[values[index]] = (code, length)
            code += 1
            index += 1
        code <<= 1
    return codes


class BitWriter:
    def __init__(self):
        self.data = bytearray()
        self.accumulator = 0
        self.count = 0

    def write(self, value, length):
        self.accumulator = (self.accumulator << length) | (value & ((1 << length) - 1))
        self.count += length
        while self.count >= 8:
            self.count -= 8
            byte = (self.accumulator >> self.count) & 0xFF
            self.data.append(byte)
            if byte == 0xFF:
                self.data.append(0)

    def flush(self):
        if self.count:
            self.write((1 << (8 - self.count)) - 1, 8 - self.count)


def scaled_quant(table, quality):
    scale = 5000 // quality if quality < 50 else 200 - 2 * quality
    return [min(255, max(1, (value * scale + 50) // 100)) for value in table]


def forward_dct(block):
    rows = [[sum(COSINES[u][x] * block[y * 8 + x] for x in range(8)) for u in range(8)] for y in range(8)]
    return [sum(COSINES[v][y] * rows[y][u] for y in range(8)) for v in range(8) for u in range(8)]


def magnitude(value):
    length = abs(value).bit_length()
    return length, value if value >= 0 else value + (1 << length) - 1


def encode_block(writer, block, quant, previous_dc, dc_codes, ac_codes):
    first = block[0]
    if all(value == first for value in block):
        coefficients = [first * 8] + [0.0] * 63
    else:
        coefficients = forward_dct(block)
    quantised = [int(round(coefficients[ZIGZAG[i]] / quant[ZIGZAG[i]])) for i in range(64)]
    difference = quantised[0] - previous_dc
    length, bits = magnitude(difference)
    writer.write(*dc_codes[length])
    if length:
        writer.write(bits, length)
    zeros = 0
    for value in quantised[1:]:
        if value == 0:
            zeros += 1
            continue
        while zeros > 15:
            writer.write(*ac_codes[0xF0])
            zeros -= 16
        length, bits = magnitude(value)
        writer.write(*ac_codes[(zeros << 4) | length])
        writer.write(bits, length)
        zeros = 0
    if zeros:
        writer.write(*ac_codes[0x00])
    return quantised[0]


def encode_jpeg(width, height, pixel, quality=85):
    """Baseline JPEG (4:4:4) of the picture whose colour at (x, y) pixel() gives as (r, g, b)."""
    quants = [scaled_quant(LUMINANCE_QUANT, quality), scaled_quant(CHROMINANCE_QUANT, quality)]
    planes = [[0.0] * (width * height) for _ in range(3)]
    for y in range(height):
        for x in range(width):
            r, g, b = pixel(x, y)
            planes[0][y * width + x] = 0.299 * r + 0.587 * g + 0.114 * b - 128
            planes[1][y * width + x] = -0.168736 * r - 0.331264 * g + 0.5 * b
            planes[2][y * width + x] = 0.5 * r - 0.418688 * g - 0.081312 * b
    dc_codes = [huffman_codes(DC_LUMINANCE), huffman_codes(DC_CHROMINANCE)]
    ac_codes = [huffman_codes(AC_LUMINANCE), huffman_codes(AC_CHROMINANCE)]
    writer = BitWriter()
    previous = [0, 0, 0]
    for block_y in range(0, height, 8):
        for block_x in range(0, width, 8):
            for component in range(3):
                plane = planes[component]
                block = [round(plane[min(block_y + j, height - 1) * width + min(block_x + i, width - 1)], 1)
                         for j in range(8) for i in range(8)]
                table = 0 if component == 0 else 1
                previous[component] = encode_block(writer, block, quants[table], previous[component],
                                                   dc_codes[table], ac_codes[table])
    writer.flush()

    def segment(marker, payload):
        return struct.pack(">BBH", 0xFF, marker, len(payload) + 2) + payload

    out = bytearray(b"\xFF\xD8")
    out += segment(0xE0, b"JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00")
    for index, quant in enumerate(quants):
        out += segment(0xDB, bytes([index]) + bytes(quant[ZIGZAG[i]] for i in range(64)))
    out += segment(0xC0, struct.pack(">BHHB", 8, height, width, 3) + bytes([1, 0x11, 0, 2, 0x11, 1, 3, 0x11, 1]))
    for kind, index, (bits, values) in ((0, 0, DC_LUMINANCE), (1, 0, AC_LUMINANCE), (0, 1, DC_CHROMINANCE),
                                        (1, 1, AC_CHROMINANCE)):
        out += segment(0xC4, bytes([(kind << 4) | index]) + bytes(bits) + bytes(values))
    out += segment(0xDA, bytes([3, 1, 0x00, 2, 0x11, 3, 0x11, 0, 63, 0]))
    out += writer.data + b"\xFF\xD9"
    return bytes(out)


def portrait(rng):
    """A head and shoulders on a plain background, like an ID photo."""
    background = rng.choice([(200, 212, 226), (222, 222, 214), (190, 214, 200)])
    skin = rng.choice([(236, 200, 170), (214, 170, 134), (190, 146, 110)])
    hair = rng.choice([(60, 40, 30), (120, 80, 40), (30, 30, 30), (170, 150, 110)])
    shirt = rng.choice([(40, 70, 130), (120, 30, 40), (60, 100, 60), (90, 90, 90)])

    def pixel(x, y):
        head = ((x - 48) / 22.0) ** 2 + ((y - 50) / 28.0) ** 2
        if head <= 1.0:
            return hair if y < 34 and head > 0.55 else skin
        if y > 86 and abs(x - 48) < 44 - (y - 86) * -0.4:
            return shirt
        return background

    return encode_jpeg(96, 120, pixel)


def scene(rng):
    """A camera's view of a barrier and a car."""
    car = rng.choice([(170, 30, 30), (30, 60, 150), (200, 200, 200), (40, 40, 40)])

    def pixel(x, y):
        if y < 40:
            return (150, 190, 230)
        if y < 70 and 20 < x < 140:
            return (180, 170, 150)
        if 78 < y < 100 and 40 < x < 120:
            return car
        if 96 <= y < 106 and (50 < x < 62 or 98 < x < 110):
            return (20, 20, 20)
        if 70 <= y < 74 and x < 90:
            return (230, 40, 40) if (x // 10) % 2 else (240, 240, 240)
        return (90, 90, 95)

    return encode_jpeg(160, 120, pixel)


def logo(rng):
    colour = rng.choice([(20, 90, 160), (160, 40, 40), (30, 130, 80)])

    def pixel(x, y):
        if 10 < y < 50 and 10 < x < 50:
            return colour if (x + y) % 16 < 10 else (255, 255, 255)
        if 20 < y < 40 and 60 < x < 110:
            return colour
        return (255, 255, 255)

    return encode_jpeg(120, 60, pixel)
