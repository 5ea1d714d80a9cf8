// zarnova-gen-boss: draws the level-six mothership from shapes lit from above,
// left half mirrored, and writes it as foell.bmp (205 x 160, 24-bit, magenta
// where it is see-through). Every run writes the same bytes.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "bmp_writer.h"

namespace zarnova {
namespace {

constexpr int WIDTH = 205;
constexpr int HEIGHT = 160;
constexpr int CENTER_X = WIDTH / 2;  // column 102 is its own mirror image

struct Rgb {
  std::uint8_t r, g, b;
  bool operator==(const Rgb&) const = default;
};

// The game's sprite colours and the few shades used for modelling.
constexpr Rgb MAGENTA{255, 0, 255};
constexpr Rgb BLACK{0, 0, 0};
constexpr Rgb DARK_GREY{0x40, 0x40, 0x40};
constexpr Rgb GREY{0x80, 0x80, 0x80};
constexpr Rgb LIGHT_GREY{0xC0, 0xC0, 0xC0};
constexpr Rgb WHITE{0xFF, 0xFF, 0xFF};
constexpr Rgb DARK_RED{0x80, 0, 0};
constexpr Rgb RED{0xFF, 0, 0};
constexpr Rgb YELLOW{0xFF, 0xFF, 0};
constexpr Rgb DARK_GREEN{0, 0x80, 0};
constexpr Rgb GREEN{0, 0xFF, 0};
constexpr Rgb DARK_BLUE{0, 0, 0x80};
constexpr Rgb BLUE{0, 0, 0xFF};

// A material is a ramp of colours from the deepest shadow to the brightest
// highlight; a brightness in 0..1 picks a step, dithered between neighbours.
using Ramp = std::vector<Rgb>;
const Ramp HULL_METAL{BLACK, DARK_GREY, GREY, LIGHT_GREY, WHITE};
const Ramp DARK_METAL{BLACK, DARK_GREY, GREY, LIGHT_GREY};
const Ramp RED_ARMOUR{BLACK, DARK_RED, RED, YELLOW};
const Ramp FLESH{BLACK, DARK_GREEN, GREEN, YELLOW};
const Ramp CORE_GLOW{DARK_RED, RED, YELLOW, WHITE};
const Ramp BLUE_LIGHT{DARK_BLUE, BLUE, WHITE};

struct Vec {
  double x, y;
};

Vec operator+(Vec a, Vec b) {
  return {a.x + b.x, a.y + b.y};
}
Vec operator-(Vec a, Vec b) {
  return {a.x - b.x, a.y - b.y};
}
Vec operator*(Vec a, double s) {
  return {a.x * s, a.y * s};
}
double dot(Vec a, Vec b) {
  return a.x * b.x + a.y * b.y;
}
double length(Vec a) {
  return std::sqrt(dot(a, a));
}

// The light comes from above and slightly in front of the ship, so that the
// shading stays symmetric under the mirror.
constexpr double LIGHT_X = 0.0;
constexpr double LIGHT_Y = -0.62;
constexpr double LIGHT_Z = 0.78;

// Brightness of a surface whose normal points (nx, ny, nz), nz towards the
// viewer; an ambient floor keeps the shadow side readable.
double lightOf(double nx, double ny, double nz) {
  constexpr double AMBIENT = 0.12;
  const double lit = nx * LIGHT_X + ny * LIGHT_Y + nz * LIGHT_Z;
  return std::clamp(AMBIENT + (1.0 - AMBIENT) * lit, 0.0, 1.0);
}

// 4 x 4 ordered dither thresholds, in sixteenths.
constexpr std::array<int, 16> BAYER{0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};

// Picks the ramp colour for a brightness at a pixel, dithering between steps.
Rgb shade(const Ramp& ramp, double brightness, int x, int y) {
  const double level = std::clamp(brightness, 0.0, 1.0) * double(ramp.size() - 1);
  const int low = std::min(int(level), int(ramp.size()) - 1);
  const double fraction = level - low;
  const double threshold = (BAYER[(y & 3) * 4 + (x & 3)] + 0.5) / 16.0;
  // Only the middle of each step is dithered: wide flat bands read better at 1x.
  constexpr double BAND = 0.35;
  const double blend = std::clamp((fraction - 0.5) / BAND + 0.5, 0.0, 1.0);
  const int pick = (blend > threshold) ? std::min(low + 1, int(ramp.size()) - 1) : low;
  return ramp[std::size_t(pick)];
}

class Canvas {
 public:
  Canvas() : pixels_(std::size_t(WIDTH * HEIGHT), MAGENTA) {}

  static bool contains(int x, int y) { return x >= 0 && x < WIDTH && y >= 0 && y < HEIGHT; }

  void set(int x, int y, Rgb colour) {
    if (contains(x, y)) pixels_[std::size_t(y * WIDTH + x)] = colour;
  }

  Rgb get(int x, int y) const {
    return contains(x, y) ? pixels_[std::size_t(y * WIDTH + x)] : MAGENTA;
  }

  // Copies the left half onto the right, column x onto column 204 - x.
  void mirrorLeftHalf() {
    for (int y = 0; y < HEIGHT; ++y) {
      for (int x = CENTER_X + 1; x < WIDTH; ++x)
        set(x, y, get(WIDTH - 1 - x, y));
    }
  }

 private:
  std::vector<Rgb> pixels_;
};

// A shape answers whether a pixel centre lies inside it.
using Inside = std::function<bool(double, double)>;
// A shader colours a pixel of a shape; it may ask the shape about neighbours.
using Shader = std::function<Rgb(int, int)>;

struct Box {
  int left, top, right, bottom;  // inclusive
};

// Paints every pixel of the box inside the shape with the shader, and rings
// the shape with a one-pixel outline so that parts stay apart at 1x.
void paint(Canvas& canvas, Box box, const Inside& inside, const Shader& shader,
           const Rgb* outline = &BLACK) {
  auto in = [&](int x, int y) { return inside(x + 0.5, y + 0.5); };
  if (outline != nullptr) {
    for (int y = box.top - 1; y <= box.bottom + 1; ++y) {
      for (int x = box.left - 1; x <= box.right + 1; ++x) {
        if (in(x, y)) continue;
        if (in(x - 1, y) || in(x + 1, y) || in(x, y - 1) || in(x, y + 1)) {
          canvas.set(x, y, *outline);
        }
      }
    }
  }
  for (int y = box.top; y <= box.bottom; ++y) {
    for (int x = box.left; x <= box.right; ++x) {
      if (in(x, y)) canvas.set(x, y, shader(x, y));
    }
  }
}

// Bevels a flat plate: the top rim catches the light, the bottom rim falls
// into shadow, the middle takes the base brightness.
Shader bevelled(const Inside& inside, const Ramp& ramp, double base) {
  return [inside, &ramp, base](int x, int y) {
    auto in = [&](int dx, int dy) { return inside(x + dx + 0.5, y + dy + 0.5); };
    double brightness = base;
    if (!in(0, -1) || !in(-1, -1)) {
      brightness = base + 0.35;
    } else if (!in(0, 1) || !in(0, 2)) {
      brightness = base - 0.3;
    }
    return shade(ramp, brightness, x, y);
  };
}

Inside ellipse(Vec centre, double rx, double ry) {
  return [=](double x, double y) {
    const double dx = (x - centre.x) / rx;
    const double dy = (y - centre.y) / ry;
    return dx * dx + dy * dy <= 1.0;
  };
}

// Shades an ellipse as a dome bulging towards the viewer.
Shader domeShader(Vec centre, double rx, double ry, const Ramp& ramp, double gain = 1.0) {
  return [=, &ramp](int x, int y) {
    const double nx = (x + 0.5 - centre.x) / rx;
    const double ny = (y + 0.5 - centre.y) / ry;
    const double nz = std::sqrt(std::max(0.0, 1.0 - nx * nx - ny * ny));
    return shade(ramp, lightOf(nx, ny, nz) * gain, x, y);
  };
}

Box boxAround(Vec centre, double rx, double ry) {
  return {int(std::floor(centre.x - rx)) - 1, int(std::floor(centre.y - ry)) - 1,
          int(std::ceil(centre.x + rx)) + 1, int(std::ceil(centre.y + ry)) + 1};
}

Inside polygon(std::vector<Vec> points) {
  return [points = std::move(points)](double x, double y) {
    bool inside = false;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const Vec a = points[i];
      const Vec b = points[j];
      if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) {
        inside = !inside;
      }
    }
    return inside;
  };
}

Box boxAround(const std::vector<Vec>& points) {
  Box box{WIDTH, HEIGHT, 0, 0};
  for (const Vec& p : points) {
    box.left = std::min(box.left, int(std::floor(p.x)) - 1);
    box.top = std::min(box.top, int(std::floor(p.y)) - 1);
    box.right = std::max(box.right, int(std::ceil(p.x)) + 1);
    box.bottom = std::max(box.bottom, int(std::ceil(p.y)) + 1);
  }
  return box;
}

// A tapering tube along a cubic curve: horns, claws and tentacles.
class Tube {
 public:
  static constexpr int SAMPLES = 96;

  Tube(std::array<Vec, 4> curve, double startRadius, double endRadius) {
    for (int i = 0; i <= SAMPLES; ++i) {
      const double t = double(i) / SAMPLES;
      const double u = 1.0 - t;
      points_.push_back(curve[0] * (u * u * u) + curve[1] * (3 * u * u * t) +
                        curve[2] * (3 * u * t * t) + curve[3] * (t * t * t));
      radii_.push_back(startRadius + (endRadius - startRadius) * t);
    }
  }

  // The sample nearest to a point, measured in radii of the tube there.
  struct Hit {
    double t;      // 0 at the root, 1 at the tip
    Vec offset;    // from the curve to the point, in radii
    double depth;  // offset length: below 1 is inside
  };

  Hit nearest(double x, double y) const {
    Hit best{0.0, {0.0, 0.0}, 1e9};
    for (std::size_t i = 0; i < points_.size(); ++i) {
      const Vec offset = (Vec{x, y} - points_[i]) * (1.0 / radii_[i]);
      const double depth = length(offset);
      if (depth < best.depth) best = {double(i) / SAMPLES, offset, depth};
    }
    return best;
  }

  Inside inside() const {
    return [this](double x, double y) { return nearest(x, y).depth <= 1.0; };
  }

  // Rounded like a cylinder; `segments` dark rings split it into joints.
  Shader shader(const Ramp& ramp, int segments, double gain = 1.0) const {
    return [this, &ramp, segments, gain](int x, int y) {
      const Hit hit = nearest(x + 0.5, y + 0.5);
      const double nz = std::sqrt(std::max(0.0, 1.0 - hit.depth * hit.depth));
      double brightness = lightOf(hit.offset.x, hit.offset.y, nz) * gain;
      if (segments > 0) {
        const double ring = std::fmod(hit.t * segments, 1.0);
        if (ring < 0.12) brightness *= 0.35;
        if (ring > 0.12 && ring < 0.3) brightness += 0.15;
      }
      return shade(ramp, brightness, x, y);
    };
  }

  Box box() const {
    Box b{WIDTH, HEIGHT, 0, 0};
    for (std::size_t i = 0; i < points_.size(); ++i) {
      const double r = radii_[i];
      b.left = std::min(b.left, int(std::floor(points_[i].x - r)) - 1);
      b.top = std::min(b.top, int(std::floor(points_[i].y - r)) - 1);
      b.right = std::max(b.right, int(std::ceil(points_[i].x + r)) + 1);
      b.bottom = std::max(b.bottom, int(std::ceil(points_[i].y + r)) + 1);
    }
    return b;
  }

 private:
  std::vector<Vec> points_;
  std::vector<double> radii_;
};

void paintTube(Canvas& canvas, const Tube& tube, const Ramp& ramp, int segments,
               double gain = 1.0) {
  paint(canvas, tube.box(), tube.inside(), tube.shader(ramp, segments, gain));
}

// ---- The parts of the mothership, back to front. --------------------------

// The main hull: a wide armoured dome centred on the ship's axis.
const Vec HULL_CENTRE{CENTER_X + 0.5, 60.0};
constexpr double HULL_RX = 62.0;
constexpr double HULL_RY = 40.0;

// Swept blade wings behind the hull, ribbed, with blue running lights.
void drawWing(Canvas& canvas) {
  const std::vector<Vec> blade{{60, 38}, {34, 34}, {12, 40}, {1, 52},  {0, 72},
                               {8, 66},  {20, 74}, {32, 70}, {44, 82}, {58, 86}};
  const Inside inside = polygon(blade);
  paint(canvas, boxAround(blade), inside, bevelled(inside, DARK_METAL, 0.667));
  // Ribs fan out from the hull; each is a dark groove with a lit edge below.
  const std::array<Vec, 4> ribEnds{Vec{8, 50}, Vec{14, 60}, Vec{26, 66}, Vec{40, 74}};
  const Vec root{58, 58};
  for (const Vec& end : ribEnds) {
    for (double t = 0.0; t <= 1.0; t += 0.01) {
      const Vec p = root + (end - root) * t;
      const int x = int(p.x);
      const int y = int(p.y);
      if (!inside(x + 0.5, y + 0.5) || !inside(x + 0.5, y + 1.5)) continue;
      canvas.set(x, y, DARK_GREY);
      canvas.set(x, y + 1, LIGHT_GREY);
    }
  }
  // Running lights along the leading edge.
  const std::array<Vec, 4> lights{Vec{16, 41}, Vec{26, 38}, Vec{36, 37}, Vec{46, 38}};
  for (const Vec& light : lights) {
    paint(canvas, boxAround(light, 2, 2), ellipse(light, 1.8, 1.6),
          domeShader(light, 1.8, 1.6, BLUE_LIGHT, 1.2));
  }
}

// A heavy gun pod hanging under each wing tip, muzzle down.
void drawWingPod(Canvas& canvas) {
  const Vec top{12, 58};
  const Vec bottom{12, 98};
  const Tube pod({top, top + Vec{0, 14}, bottom - Vec{0, 14}, bottom}, 7.0, 5.5);
  paintTube(canvas, pod, HULL_METAL, 5, 1.05);
  // Muzzle: a heavy lip round a bore that glows as the gun charges.
  const Vec muzzle{12, 100};
  paint(canvas, boxAround(muzzle, 6, 3), ellipse(muzzle, 5.5, 2.8),
        domeShader(muzzle, 5.5, 2.8, DARK_METAL, 1.0));
  auto charge = [muzzle](int x, int y) {
    const double d = length(Vec{x + 0.5, y + 0.5} - muzzle);
    return d < 1.2 ? YELLOW : RED;
  };
  paint(canvas, boxAround(muzzle, 3, 2), ellipse(muzzle, 3.2, 1.7), charge);
  // A sight lamp on the pod's side.
  const Vec lamp{12, 66};
  paint(canvas, boxAround(lamp, 3, 3), ellipse(lamp, 2.5, 2.5),
        domeShader(lamp, 2.5, 2.5, CORE_GLOW, 1.1));
}

// Two great horns sweep up and out from the crown.
void drawHorns(Canvas& canvas) {
  const Tube horn({Vec{76, 34}, Vec{62, 18}, Vec{50, 10}, Vec{30, 1}}, 7.0, 0.8);
  paintTube(canvas, horn, RED_ARMOUR, 6, 1.0);
  const Tube spur({Vec{60, 40}, Vec{50, 30}, Vec{44, 26}, Vec{34, 22}}, 4.0, 0.7);
  paintTube(canvas, spur, RED_ARMOUR, 3, 0.95);
}

// Curved seams split the hull into plates: rows of latitude and longitude
// lines, each a dark groove with a lit lip, studded with rivets.
bool onSeam(double nx, double ny, int& seamKind) {
  constexpr std::array<double, 3> LATITUDES{-0.55, 0.05, 0.55};
  constexpr std::array<double, 3> LONGITUDES{0.3, 0.62, 0.86};
  constexpr double WIDTH_LAT = 0.028;
  constexpr double WIDTH_LON = 0.03;
  for (double lat : LATITUDES) {
    if (std::fabs(ny - lat) < WIDTH_LAT) {
      seamKind = 1;
      return true;
    }
  }
  const double across = std::fabs(nx) / std::sqrt(std::max(0.05, 1.0 - ny * ny));
  for (double lon : LONGITUDES) {
    if (std::fabs(across - lon) < WIDTH_LON) {
      seamKind = 2;
      return true;
    }
  }
  return false;
}

void drawHull(Canvas& canvas) {
  const Inside inside = ellipse(HULL_CENTRE, HULL_RX, HULL_RY);
  auto shader = [](int x, int y) {
    const double nx = (x + 0.5 - HULL_CENTRE.x) / HULL_RX;
    const double ny = (y + 0.5 - HULL_CENTRE.y) / HULL_RY;
    const double nz = std::sqrt(std::max(0.0, 1.0 - nx * nx - ny * ny));
    const double light = lightOf(nx, ny, nz);
    int seam = 0;
    if (onSeam(nx, ny, seam)) return shade(HULL_METAL, light * 0.45, x, y);
    // The lip just below a seam catches the light.
    const double below = (y - 0.5 - HULL_CENTRE.y) / HULL_RY;
    if (onSeam(nx, below, seam) && seam == 1) return shade(HULL_METAL, light + 0.2, x, y);
    return shade(HULL_METAL, light, x, y);
  };
  paint(canvas, boxAround(HULL_CENTRE, HULL_RX, HULL_RY), inside, shader);
}

// A red armoured spine runs over the crown, ending in a spike.
void drawCrest(Canvas& canvas) {
  const std::vector<Vec> crest{{CENTER_X + 0.5, 0},  {CENTER_X - 4.5, 14}, {CENTER_X - 7.5, 24},
                               {CENTER_X - 5.5, 36}, {CENTER_X + 0.5, 40}, {CENTER_X + 6.5, 36},
                               {CENTER_X + 8.5, 24}, {CENTER_X + 5.5, 14}};
  const Inside inside = polygon(crest);
  auto shader = [](int x, int y) {
    const double across = (x + 0.5 - (CENTER_X + 0.5)) / 7.0;
    const double nz = std::sqrt(std::max(0.0, 1.0 - across * across * 0.8));
    return shade(RED_ARMOUR, lightOf(across, -0.3, nz) + ((y % 8) == 0 ? -0.35 : 0.0), x, y);
  };
  paint(canvas, boxAround(crest), inside, shader);
  // Small spikes along the hull's shoulders.
  const std::array<Vec, 3> roots{Vec{84, 22}, Vec{68, 28}, Vec{54, 36}};
  const std::array<Vec, 3> tips{Vec{80, 10}, Vec{60, 18}, Vec{44, 28}};
  for (std::size_t i = 0; i < roots.size(); ++i) {
    const std::vector<Vec> spike{roots[i] + Vec{-4, 2}, tips[i], roots[i] + Vec{4, 1}};
    const Inside spikeInside = polygon(spike);
    paint(canvas, boxAround(spike), spikeInside, bevelled(spikeInside, RED_ARMOUR, 0.55));
  }
}

// The brow: a black visor band across the face, under heavy angled plates.
void drawFace(Canvas& canvas) {
  const std::vector<Vec> visor{{CENTER_X + 0.5, 46}, {60, 38}, {54, 46}, {62, 56}, {82, 60},
                               {CENTER_X + 0.5, 56}};
  paint(
      canvas, boxAround(visor), polygon(visor), [](int, int) { return BLACK; }, &DARK_GREY);
  const std::vector<Vec> brow{
      {CENTER_X + 0.5, 44}, {CENTER_X + 0.5, 36}, {72, 30}, {54, 34}, {58, 38}, {74, 38}};
  const Inside browInside = polygon(brow);
  paint(canvas, boxAround(brow), browInside, bevelled(browInside, HULL_METAL, 0.6));
}

// A slanted, glowing eye: red rim, yellow iris, a black slit pupil.
void drawEye(Canvas& canvas) {
  const Vec centre{76, 48};
  constexpr double ANGLE = 0.38;  // the inner corner dips: it glares
  constexpr double RX = 13.0;
  constexpr double RY = 5.5;
  const double c = std::cos(ANGLE);
  const double s = std::sin(ANGLE);
  auto local = [=](double x, double y) {
    const Vec d{x - centre.x, y - centre.y};
    return Vec{(d.x * c + d.y * s) / RX, (-d.x * s + d.y * c) / RY};
  };
  const Inside almond = [=](double x, double y) {
    const Vec p = local(x, y);
    // An almond: an ellipse pinched towards both corners.
    return p.y * p.y <= std::pow(std::max(0.0, 1.0 - p.x * p.x), 1.4);
  };
  auto shader = [=](int x, int y) {
    const Vec p = local(x + 0.5, y + 0.5);
    const Vec q{(x + 0.5 - centre.x) / 4.5, (y + 0.5 - centre.y) / 4.5};
    const double irisDistance = length(q);
    if (std::fabs(q.x) < 0.2 && irisDistance < 1.0) return BLACK;
    if (irisDistance < 0.45) return WHITE;
    if (irisDistance < 1.05) return YELLOW;
    const double glow = 1.0 - length(p) * 0.7;
    return shade(CORE_GLOW, glow * 0.75, x, y);
  };
  paint(canvas, boxAround(centre, RX + 1, RX + 1), almond, shader);
}

// The power core in the belly: a blazing orb in a black socket, held in a
// ring of armour plates.
const Vec CORE_CENTRE{CENTER_X + 0.5, 78.5};

// The cradle around the core: a ring of red armour plates, rounded like a
// torus and split by radial grooves.
void drawCoreRing(Canvas& canvas) {
  constexpr double OUTER = 23.0;
  constexpr double INNER = 16.0;
  constexpr int PLATES = 10;
  constexpr double PI = 3.14159265358979;
  auto inside = [](double x, double y) {
    const double d = length(Vec{x, y} - CORE_CENTRE);
    return d <= OUTER && d >= INNER - 0.5;
  };
  auto shader = [](int x, int y) {
    const Vec d = Vec{x + 0.5, y + 0.5} - CORE_CENTRE;
    const double r = length(d);
    const double across = (r - (OUTER + INNER) / 2) / ((OUTER - INNER) / 2);
    const Vec radial = d * (1.0 / r);
    const double nz = std::sqrt(std::max(0.0, 1.0 - across * across));
    double brightness = lightOf(radial.x * across, radial.y * across, nz);
    const double turn = std::atan2(d.y, d.x) / (2 * PI) * PLATES + 0.5;
    const double fromGroove = std::fabs(turn - std::round(turn)) * (2 * PI * r / PLATES);
    if (fromGroove < 0.7) return BLACK;
    if (fromGroove < 1.7) brightness -= 0.25;
    return shade(RED_ARMOUR, brightness * 1.1, x, y);
  };
  paint(canvas, boxAround(CORE_CENTRE, OUTER, OUTER), inside, shader);
}

void drawCore(Canvas& canvas) {
  drawCoreRing(canvas);
  paint(canvas, boxAround(CORE_CENTRE, 17, 17), ellipse(CORE_CENTRE, 16.5, 16.5),
        [](int, int) { return BLACK; });
  auto glow = [](int x, int y) {
    const double d = length(Vec{x + 0.5, y + 0.5} - CORE_CENTRE) / 13.5;
    // Hottest in the middle, with a bright ring where the energy swirls.
    const double ring = std::exp(-std::pow((d - 0.62) / 0.12, 2.0)) * 0.25;
    return shade(CORE_GLOW, 1.05 - d * 0.95 + ring, x, y);
  };
  paint(canvas, boxAround(CORE_CENTRE, 14, 14), ellipse(CORE_CENTRE, 13.5, 13.5), glow, nullptr);
  // Four bolts hold the core in its cradle.
  const std::array<Vec, 2> bolts{Vec{88.5, 66.5}, Vec{88.5, 90.5}};
  for (const Vec& bolt : bolts) {
    paint(canvas, boxAround(bolt, 2, 2), ellipse(bolt, 2.2, 2.2),
          domeShader(bolt, 2.2, 2.2, HULL_METAL, 1.1));
  }
}

// Gun ports along the hull's lower rim: armoured housings with barrels
// pointing down at the player.
void drawGunPorts(Canvas& canvas) {
  const std::array<double, 3> columns{50.0, 62.0, 74.0};
  for (double column : columns) {
    const double nx = (column - HULL_CENTRE.x) / HULL_RX;
    const double rim = HULL_CENTRE.y + HULL_RY * std::sqrt(1.0 - nx * nx);
    const Vec housing{column, rim - 5.0};
    const Tube barrel({housing, housing + Vec{0, 4}, housing + Vec{0, 8}, housing + Vec{0, 13}},
                      2.2, 2.0);
    paintTube(canvas, barrel, DARK_METAL, 3, 1.0);
    paint(canvas, boxAround(housing, 5, 4), ellipse(housing, 4.5, 3.8),
          domeShader(housing, 4.5, 3.8, HULL_METAL, 1.0));
    const Vec port{column, housing.y + 0.5};
    paint(
        canvas, boxAround(port, 2, 2), ellipse(port, 1.8, 1.6), [](int, int) { return RED; },
        nullptr);
    canvas.set(int(column), int(housing.y + 13.5), YELLOW);
  }
}

// Two jointed claws reach down and in, red-tipped, toothed on the inside.
void drawClaw(Canvas& canvas) {
  const Tube arm({Vec{52, 88}, Vec{26, 112}, Vec{44, 152}, Vec{80, 154}}, 9.0, 1.2);
  paintTube(canvas, arm, HULL_METAL, 5, 1.0);
  // Teeth along the inner edge of the claw.
  const std::array<Vec, 4> teeth{Vec{43, 118}, Vec{47, 132}, Vec{56, 142}, Vec{67, 147}};
  for (const Vec& tooth : teeth) {
    const std::vector<Vec> fang{tooth + Vec{-2, -1}, tooth + Vec{5, -5}, tooth + Vec{1, 2}};
    const Inside fangInside = polygon(fang);
    paint(canvas, boxAround(fang), fangInside, bevelled(fangInside, RED_ARMOUR, 0.6));
  }
  // The claw tip glows red hot.
  const Tube tip({Vec{72, 153}, Vec{75, 153.5}, Vec{78, 154}, Vec{82, 154}}, 2.4, 0.8);
  paintTube(canvas, tip, RED_ARMOUR, 0, 1.2);
}

// Green tentacles dangle from the belly, curling as they hang.
void drawTentacles(Canvas& canvas) {
  const Tube outer({Vec{82, 96}, Vec{70, 118}, Vec{94, 128}, Vec{74, 146}}, 4.8, 1.0);
  paintTube(canvas, outer, FLESH, 9, 0.88);
  const Tube inner({Vec{94, 98}, Vec{100, 122}, Vec{82, 136}, Vec{96, 158}}, 4.2, 1.0);
  paintTube(canvas, inner, FLESH, 10, 0.88);
}

// Lit portholes of the crew decks along the hull's lower flank.
void drawPortholes(Canvas& canvas) {
  const std::array<Vec, 3> windows{Vec{55, 66}, Vec{63.5, 69.5}, Vec{72, 72}};
  for (const Vec& window : windows) {
    auto lit = [window](int x, int y) {
      const double below = (y + 0.5 - window.y) / 2.2;
      if (below > 0.3) return DARK_GREEN;
      return (x + 0.5 < window.x && below < -0.2) ? YELLOW : GREEN;
    };
    paint(canvas, boxAround(window, 3, 3), ellipse(window, 2.8, 2.4), lit);
  }
}

// Jet nozzles glow blue on the hull's flanks.
void drawThrusters(Canvas& canvas) {
  const std::array<Vec, 1> nozzles{Vec{44, 54}};
  for (const Vec& nozzle : nozzles) {
    paint(canvas, boxAround(nozzle, 4, 3), ellipse(nozzle, 3.5, 2.6),
          domeShader(nozzle, 3.5, 2.6, BLUE_LIGHT, 1.25));
  }
}

void drawBoss(Canvas& canvas) {
  drawWing(canvas);
  drawWingPod(canvas);
  drawHorns(canvas);
  drawTentacles(canvas);
  drawClaw(canvas);
  drawHull(canvas);
  drawGunPorts(canvas);
  drawCrest(canvas);
  drawFace(canvas);
  drawEye(canvas);
  drawCore(canvas);
  drawThrusters(canvas);
  drawPortholes(canvas);
  canvas.mirrorLeftHalf();
}

// ---- The bitmap file. -----------------------------------------------------

// An uncompressed 24-bit bottom-up bitmap (the shared encoder pads each row
// to four bytes).
std::string encodeBmp(const Canvas& canvas) {
  return encodeBmp24(WIDTH, HEIGHT, [&](int x, int y) {
    const Rgb p = canvas.get(x, y);
    return std::uint32_t{p.r} << 16 | std::uint32_t{p.g} << 8 | std::uint32_t{p.b};
  });
}

bool writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), std::streamsize(bytes.size()));
  return bool(file);
}

}  // namespace
}  // namespace zarnova

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: zarnova-gen-boss OUTPUT.bmp\n";
    return 2;
  }
  zarnova::Canvas canvas;
  zarnova::drawBoss(canvas);
  if (!zarnova::writeFile(argv[1], zarnova::encodeBmp(canvas))) {
    std::cerr << "zarnova-gen-boss: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
