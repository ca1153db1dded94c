// The three built-in wallpapers: a spring day, an evening over a lake and a
// moonlit night. The pond covers the middle and left of the screen, so each
// picture keeps its motif to the right and along the top.
#include <cmath>

#include "tools/Noise.h"
#include "tools/Pictures.h"

namespace {
constexpr float W = Screen::Width, H = Screen::Height;

// Blends between colour stops by height. Stops must be in ascending Y and there must be at least
// one. For Y = 300 with stops at 0, 260 and 330, the loop passes 260, then blends the colours at
// 260 and 330 by SmoothStep(260, 330, 300). Any Y past the last stop gets the last stop's colour.
TRGBA Vertical(float Y, std::initializer_list<std::pair<float, uint32_t>> Stops) {
  auto It = Stops.begin();
  auto Prev = *It;
  for (++It; It != Stops.end(); ++It) {
    if (Y <= It->first) return MixRGBA(MakeRGBA(Prev.second), MakeRGBA(It->second), SmoothStep(Prev.first, It->first, Y));
    Prev = *It;
  }
  return MakeRGBA(Prev.second);
}

// A ridge line: the height of a range of hills at X.
float Ridge(float X, float Base, float Amplitude, float Scale, uint32_t Seed) {
  // Noise is read along one fixed row, so the ridge varies only with X, and each Seed gives a
  // different range. More noise lifts the ridge higher up the screen, since screen Y grows
  // downward.
  return Base - Amplitude * FractalNoise(X / Scale, 0.5f, 4, Seed);
}

void FillBelow(TCanvas& C, const std::function<float(float)>& Line, const TShader& S) {
  // Line(X) - Y is negative below the line, the same inside-is-negative rule the other Fill calls
  // use. Each later FillBelow covers the earlier ones, so ridges are drawn far to near.
  C.Fill(0, 0, W, H, [&](float X, float Y) { return Line(X) - Y; }, S);
}

// Rotates the point into the ellipse's own frame, with U along the angle A. The result is written
// to D; the returned colour is always empty and callers ignore it.
TRGBA Rotated(float X, float Y, float CX, float CY, float A, float RX, float RY, float& D) {
  float DX = X - CX, DY = Y - CY;
  float U = DX * std::cos(A) + DY * std::sin(A), V = -DX * std::sin(A) + DY * std::cos(A);
  D = EllipseDistance(U, V, 0, 0, RX, RY);
  return TRGBA{};
}

void Petal(TCanvas& C, float X, float Y, float A, float R, const TRGBA& Colour) {
  // An ellipse R by 0.55 R turned by A, inside a box with 2 px to spare around its longer radius.
  C.Fill(X - R - 2, Y - R - 2, X + R + 2, Y + R + 2,
         [=](float PX, float PY) { float D; Rotated(PX, PY, X, Y, A, R, R * 0.55f, D); return D; }, Colour);
}

TCanvas SpringDay() {
  TCanvas C{int(W), int(H)};
  C.Paint([](float, float Y) { return Vertical(Y, {{0, 0x5FA4E0}, {260, 0xBFE0F6}, {330, 0xEAF5F8}}); });
  // Soft clouds.
  C.Fill(0, 0, W, 300, [](float, float) { return -1.0f; }, [](float X, float Y) {
    float N = FractalNoise(X / 120, Y / 45, 5, 21);
    return MakeRGBA(0xFFFFFF, SmoothStep(0.52f, 0.75f, N) * (1 - SmoothStep(160, 300, Y)) * 0.9f);
  });
  // Three ridges, far to near, each on a lower base (330, 400, 470), so every one shows above the
  // next.
  FillBelow(C, [](float X) { return Ridge(X, 330, 120, 160, 31); }, [](float X, float Y) {
    return MixRGBA(MakeRGBA(0x9DB8D8), MakeRGBA(0xC8D8E8), SmoothStep(220, 330, Y) * 0.6f + 0.1f * ValueNoise(X / 9, Y / 9, 3));
  });
  FillBelow(C, [](float X) { return Ridge(X, 400, 90, 110, 32); }, [](float X, float Y) {
    return MixRGBA(MakeRGBA(0x7DB860), MakeRGBA(0x4E8E40), SmoothStep(300, 480, Y) + 0.15f * (FractalNoise(X / 14, Y / 14, 3, 4) - 0.5f));
  });
  FillBelow(C, [](float X) { return Ridge(X, 470, 60, 90, 33); }, [](float X, float Y) {
    return MixRGBA(MakeRGBA(0x8CC864), MakeRGBA(0x5C9A3C), SmoothStep(400, 480, Y) + 0.2f * (FractalNoise(X / 6, Y / 6, 3, 5) - 0.5f));
  });
  // A cherry tree on the right: a tapering trunk and branches, then clusters of
  // blossom at the branches' ends, darker pink in their shade.
  const TRGBA Bark = MakeRGBA(0x4A3026), BarkLit = MakeRGBA(0x8A6450);
  auto Branch = [&](float AX, float AY, float BX, float BY, float RA, float RB) {
    float R = std::max(RA, RB);
    C.Fill(std::min(AX, BX) - R - 2, std::min(AY, BY) - R - 2, std::max(AX, BX) + R + 2, std::max(AY, BY) + R + 2,
           [=](float X, float Y) {
             float DX = BX - AX, DY = BY - AY;
             // T is where the pixel projects onto the limb, from 0 at A to 1 at B. Subtracting the
             // radius taken at T tapers the limb from RA to RB.
             float T = Clamp01(((X - AX) * DX + (Y - AY) * DY) / (DX * DX + DY * DY));
             return CapsuleDistance(X, Y, AX, AY, BX, BY, 0) - (RA + (RB - RA) * T);
           },
           [=](float X, float Y) {
             float N = FractalNoise(X / 3, Y / 9, 2, 14);
             // Bark gets lighter towards the limb's right side, then is darkened with streaky
             // noise that is stretched vertically.
             return MixRGBA(MixRGBA(Bark, BarkLit, Clamp01((X - AX) / (2 * R) + 0.45f) * 0.6f), MakeRGBA(0x2E1E18), 0.4f * N);
           });
  };
  struct TLimb { float AX, AY, BX, BY, RA, RB; };
  const TLimb Limbs[] = {{585, 480, 580, 300, 15, 10}, {580, 305, 515, 215, 8, 3}, {582, 300, 640, 200, 8, 4},
                         {560, 268, 540, 160, 5, 2.5f}, {530, 232, 462, 192, 4, 2}, {590, 250, 600, 130, 5, 2.5f},
                         {600, 190, 640, 140, 3.5f, 2}};
  // The trunk comes first in the list, so the branches are painted over its top.
  for (const TLimb& L : Limbs) Branch(L.AX, L.AY, L.BX, L.BY, L.RA, L.RB);
  TRandom Rnd(77);
  const TRGBA Pinks[] = {MakeRGBA(0xFFD6E2), MakeRGBA(0xF9B8CC), MakeRGBA(0xFFE8EE), MakeRGBA(0xF2A2BA)};
  const float Clusters[][3] = {{515, 205, 42}, {462, 188, 30}, {545, 150, 40}, {600, 125, 44}, {640, 150, 40},
                               {630, 215, 38}, {570, 200, 36}, {495, 240, 26}};
  for (const auto& K : Clusters)
    for (int I = 0; I < 230; ++I) {
      // Taking the square root of a uniform number spreads the petals evenly over the cluster's
      // area rather than bunching them at its centre. The 1.2 and 0.85 factors on the next line
      // make each cluster wider than it is tall.
      float A = Rnd.Range(0, 6.2832f), R = K[2] * std::sqrt(Rnd.Uniform());
      float X = K[0] + 1.2f * R * std::cos(A), Y = K[1] + 0.85f * R * std::sin(A);
      // Petals low in a cluster lie in its own shade.
      float Shade = SmoothStep(-0.2f, 0.9f, (Y - K[1]) / K[2]) * 0.55f;
      TRGBA P = MixRGBA(Pinks[Rnd.Below(4)], MakeRGBA(0xC9708E), Shade);
      Petal(C, X, Y, Rnd.Range(0, 3.14f), Rnd.Range(2.4f, 4.4f), P);
    }
  // Petals drifting across the sky.
  for (int I = 0; I < 70; ++I) {
    // These drifting petals continue the same random stream after the 8 × 230 cluster petals.
    // Changing the clusters therefore moves these petals too.
    TRGBA P = Pinks[Rnd.Below(4)];
    P.A = 0.9f;
    Petal(C, Rnd.Range(0, W), Rnd.Range(0, H), Rnd.Range(0, 3.14f), Rnd.Range(1.6f, 2.8f), P);
  }
  return C;
}

TCanvas EveningLake() {
  TCanvas C{int(W), int(H)};
  constexpr float Horizon = 330;
  auto Sky = [](float Y) { return Vertical(Y, {{0, 0x2E2462}, {140, 0x8A4A8C}, {250, 0xF08A5A}, {330, 0xFFD88A}}); };
  C.Paint([&](float X, float Y) {
    // The glow is centred on the sun's disc at (585, 262), which is drawn below inside the box
    // 545..625 (585 ± 40, enough for radius 30).
    float Glow = std::exp(-std::hypot(X - 585, Y - 262) / 100);
    return MixRGBA(Sky(Y), MakeRGBA(0xFFF0C0), 0.6f * Glow);
  });
  // Thin clouds lit from below.
  C.Fill(0, 0, W, 260, [](float, float) { return -1.0f; }, [](float X, float Y) {
    float N = FractalNoise(X / 160, Y / 18, 5, 41);
    TRGBA Cloud = MixRGBA(MakeRGBA(0xFFB888), MakeRGBA(0x7A4A88), SmoothStep(60, 240, Y) * 0.3f + 0.4f * (1 - N));
    Cloud.A = SmoothStep(0.55f, 0.8f, N) * 0.7f;
    return Cloud;
  });
  // The sun sinking behind the mountains.
  C.Fill(545, 222, 625, 302, [](float X, float Y) { return CircleDistance(X, Y, 585, 262, 30); },
         [](float, float Y) { return Vertical(Y, {{232, 0xFFF6D0}, {292, 0xFFC070}}); });
  // A tall cone with a snowcap, then nearer ridges, all standing on the lake.
  auto Cone = [](float X) {
    float D = std::fabs(X - 430);
    // D is the distance from the peak at X = 430, whose top sits near Y = 150. At X = 530, D = 100
    // gives 150 + 62 + 18 × (1 − e^−2.5) ≈ 228.5, plus up to 4 px of noise.
    return 150 + D * 0.62f + 18 * (1 - std::exp(-D / 40)) + 4 * ValueNoise(X / 12, 1, 5);
  };
  auto Above = [](const std::function<float(float)>& Line) {
    // The max keeps a pixel only if it is both below the line and above the horizon. The mountains
    // therefore stop exactly where the lake begins.
    return [=](float X, float Y) { return std::max(Line(X) - Y, Y - Horizon); };
  };
  C.Fill(0, 0, W, Horizon + 1, Above(Cone), [&](float X, float Y) {
    TRGBA M = MixRGBA(MakeRGBA(0x6A4A88), MakeRGBA(0x3A2A58), SmoothStep(150, Horizon, Y));
    // Lit from the sunset on the right.
    M = MixRGBA(M, MakeRGBA(0xC07890), 0.35f * SmoothStep(0, 60, X - 430) * (1 - SmoothStep(150, Horizon, Y)));
    // Pixels above about Y = 205 are fully snow. The noisy edge fades out over roughly 7 px.
    float Snow = 1 - SmoothStep(205 + 10 * ValueNoise(X / 6, 2, 6), 212 + 10 * ValueNoise(X / 6, 2, 6), Y);
    TRGBA Cap = MixRGBA(MakeRGBA(0xD8C8E8), MakeRGBA(0xFFE4E0), SmoothStep(-10, 20, X - 430));
    return MixRGBA(M, Cap, Snow);
  });
  C.Fill(0, 0, W, Horizon + 1, Above([](float X) { return Ridge(X, 335, 70, 90, 51); }), [](float, float Y) {
    return MixRGBA(MakeRGBA(0x40285A), MakeRGBA(0x24183A), SmoothStep(260, Horizon, Y));
  });
  // The lake mirrors all of it, rippled, and darker with depth.
  for (int Y = int(Horizon); Y < int(H); ++Y)
    for (int X = 0; X < int(W); ++X) {
      // This loop reads only rows above Horizon and writes only rows at or below it, so mirroring
      // in place is consistent. It must run after every mountain and cloud is drawn.
      float Wobble = 2.5f * std::sin(float(Y) * 0.9f + 3 * ValueNoise(float(X) / 40, float(Y) / 3, 12));
      // Row Y mirrors row 2 × 330 − Y − 1: Y = 330 reads 329, and Y = 479 reads 180. The result is
      // clamped to the sky.
      int SY = std::max(0, std::min(int(Horizon) - 1, int(2 * Horizon - float(Y) - 1)));
      int SX = std::max(0, std::min(int(W) - 1, X + int(Wobble)));
      // The reflection darkens with depth, from a 0.3 mix at the horizon to 0.75 at the bottom.
      TRGBA M = MixRGBA(C.At(SX, SY), MakeRGBA(0x281A40), 0.3f + 0.45f * SmoothStep(Horizon, H, float(Y)));
      float Streak = ValueNoise(float(X) / 60, float(Y) / 2.5f, 9);
      // Warm streaks of sunlight on the water, strongest under the sun at X = 585 and falling off
      // with distance.
      M = MixRGBA(M, MakeRGBA(0xFFE0A0), 0.3f * SmoothStep(0.6f, 0.9f, Streak) * std::exp(-std::fabs(float(X) - 585) / 70));
      C.At(X, Y) = M;
    }
  // A few birds.
  TRandom Rnd(5);
  // The birds are drawn after the mirror pass, so the lake does not reflect them.
  for (int I = 0; I < 6; ++I) {
    float X = Rnd.Range(470, 620), Y = Rnd.Range(120, 220), S = Rnd.Range(3, 5);
    // Side −1 and +1 each draw one wing, going up and outwards from the body, which gives a V
    // shape.
    for (int Side = -1; Side <= 1; Side += 2)
      C.Fill(X - 8, Y - 8, X + 8, Y + 8,
             [=](float PX, float PY) { return CapsuleDistance(PX, PY, X, Y, X + Side * S, Y - S * 0.6f, 0.6f); },
             MakeRGBA(0x2A1A3A));
  }
  return C;
}

TCanvas MoonNight() {
  TCanvas C{int(W), int(H)};
  C.Paint([](float X, float Y) {
    TRGBA S = Vertical(Y, {{0, 0x060A22}, {300, 0x1A2C5C}, {420, 0x2A3E6E}});
    return MixRGBA(S, MakeRGBA(0x8FA8E0), 0.35f * std::exp(-std::hypot(X - 540, Y - 55) / 110));
  });
  // Stars, thinning towards the horizon.
  TRandom Rnd(99);
  for (int I = 0; I < 420; ++I) {
    float X = Rnd.Range(0, W), Y = Rnd.Range(0, 380), R = Rnd.Range(0.35f, 1.25f);
    // Stars fade between Y = 200 and 380 and are not drawn below 380.
    float A = Rnd.Range(0.4f, 1.0f) * (1 - SmoothStep(200, 380, Y));
    // Two of the three values from Below(3) give a white star; the third gives a warm one.
    C.Fill(X - 3, Y - 3, X + 3, Y + 3, [=](float PX, float PY) { return CircleDistance(PX, PY, X, Y, R); },
           MakeRGBA(Rnd.Below(3) ? 0xFFFFFF : 0xFFE8B0, A));
  }
  // The crescent moon.
  C.Fill(505, 20, 575, 90, [](float X, float Y) {
    // The max of the first disc and the negated second disc keeps what is inside the first and
    // outside the offset second: a crescent.
    return std::max(CircleDistance(X, Y, 540, 55, 28), -CircleDistance(X, Y, 552, 46, 24));
  }, [](float X, float Y) { return MixRGBA(MakeRGBA(0xFFF8DC), MakeRGBA(0xF0D890), Clamp01((Y - 27) / 56 + (X - 520) / 200)); });
  FillBelow(C, [](float X) { return Ridge(X, 400, 110, 140, 61); }, [](float, float Y) {
    return MixRGBA(MakeRGBA(0x1E2C50), MakeRGBA(0x141E3A), SmoothStep(300, 480, Y));
  });
  FillBelow(C, [](float X) { return Ridge(X, 470, 60, 70, 62); }, [](float, float) { return MakeRGBA(0x0C1428); });
  // Bamboo on the right edge: stems with nodes, and leaves.
  const float Stems[] = {584, 603, 621, 637};
  for (int S = 0; S < 4; ++S) {
    float X = Stems[S], R = 4.5f - 0.4f * float(S % 2);
    // Each stem is a full-height vertical strip of half-width R, which alternates between 4.5 and
    // 4.1 px.
    C.Fill(X - R - 2, 0, X + R + 2, H, [=](float PX, float) { return std::fabs(PX - X) - R; }, [=](float PX, float PY) {
      // Nodes repeat every 62 px, shifted by 37 px per stem so the stems' nodes do not line up.
      // Node nears 31 close to a node, and the next line darkens the last 2.5 px of that range.
      float Node = std::fabs(std::fmod(PY + 37.0f * float(S), 62.0f) - 31.0f);
      TRGBA B = MixRGBA(MakeRGBA(0x1A3228), MakeRGBA(0x3E6E56), Clamp01((X - PX) / R * 0.6f + 0.4f));
      return MixRGBA(B, MakeRGBA(0x0E1E18), 1 - SmoothStep(28.5f, 30.5f, Node));
    });
  }
  // Leaves in sprays from the stems' nodes, hanging outwards and down.
  for (int I = 0; I < 26; ++I) {
    float X = Stems[Rnd.Below(4)], Y = Rnd.Range(10, 340);
    // Two of the three values from Below(3) give −1, so most sprays hang to the left.
    float Side = Rnd.Below(3) ? -1.0f : 1.0f;
    int Count = 3 + Rnd.Below(3);
    for (int K = 0; K < Count; ++K) {
      // Because screen Y grows downward, a positive sine points down. π − r points down-left, and
      // r points down-right.
      float A = (Side < 0 ? 3.1416f : 0.0f) + Side * Rnd.Range(0.25f, 1.1f);  // below the horizontal
      float L = Rnd.Range(10, 15), Wd = Rnd.Range(2.4f, 3.4f);
      float CX = X + std::cos(A) * L, CY = Y + std::sin(A) * L;
      C.Fill(CX - L - 4, CY - L - 4, CX + L + 4, CY + L + 4,
             [=](float PX, float PY) {
               float D;
               Rotated(PX, PY, CX, CY, A, L, Wd, D);
               // Narrower towards the tip than at the stalk.
               float U = ((PX - CX) * std::cos(A) + (PY - CY) * std::sin(A)) / L;
               // Distance grows only on the tip side of the centre (U > 0), which narrows the
               // outer half of each leaf.
               return D + 1.2f * Clamp01(U);
             },
             [=](float PX, float PY) {
               // U runs from 0 at the stem to 1 at the tip (2 L away), so the leaves lighten
               // towards their tips.
               float U = ((PX - X) * std::cos(A) + (PY - Y) * std::sin(A)) / (2 * L);
               return MixRGBA(MakeRGBA(0x18382A), MakeRGBA(0x3A6A52), Clamp01(U) * 0.8f);
             });
    }
  }
  // Fireflies: small glows low over the grass.
  for (int I = 0; I < 26; ++I) {
    float X = Rnd.Range(420, 635), Y = Rnd.Range(330, 470);
    C.Fill(X - 9, Y - 9, X + 9, Y + 9, [=](float PX, float PY) { return CircleDistance(PX, PY, X, Y, 8); },
           [=](float PX, float PY) {
             // The disc reaches radius 8, but alpha falls fast. At D = 2 it is 0.9 × e^−0.67 ≈
             // 0.46, and at D = 4 it is about 0.06, so only a small glow shows.
             float D = std::hypot(PX - X, PY - Y);
             return MakeRGBA(0xD8FF80, 0.9f * std::exp(-D * D / 6));
           });
  }
  return C;
}
}  // namespace

TCanvas DrawWallpaper(int Number) {
  // Any Number other than 0 or 1, negatives included, gives the moonlit night.
  switch (Number) {
    case 0: return SpringDay();
    case 1: return EveningLake();
    default: return MoonNight();
  }
}
