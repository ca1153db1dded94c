// The three built-in wallpapers: a spring day, an evening over a lake and a
// moonlit night. The pond covers the middle and left of the screen, so each
// picture keeps its motif to the right and along the top.
#include <cmath>

#include "tools/Noise.h"
#include "tools/Pictures.h"

namespace {
constexpr float W = Screen::Width, H = Screen::Height;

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
  return Base - Amplitude * FractalNoise(X / Scale, 0.5f, 4, Seed);
}

void FillBelow(TCanvas& C, const std::function<float(float)>& Line, const TShader& S) {
  C.Fill(0, 0, W, H, [&](float X, float Y) { return Line(X) - Y; }, S);
}

TRGBA Rotated(float X, float Y, float CX, float CY, float A, float RX, float RY, float& D) {
  float DX = X - CX, DY = Y - CY;
  float U = DX * std::cos(A) + DY * std::sin(A), V = -DX * std::sin(A) + DY * std::cos(A);
  D = EllipseDistance(U, V, 0, 0, RX, RY);
  return TRGBA{};
}

void Petal(TCanvas& C, float X, float Y, float A, float R, const TRGBA& Colour) {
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
  FillBelow(C, [](float X) { return Ridge(X, 330, 120, 160, 31); }, [](float X, float Y) {
    return MixRGBA(MakeRGBA(0x9DB8D8), MakeRGBA(0xC8D8E8), SmoothStep(220, 330, Y) * 0.6f + 0.1f * ValueNoise(X / 9, Y / 9, 3));
  });
  FillBelow(C, [](float X) { return Ridge(X, 400, 90, 110, 32); }, [](float X, float Y) {
    return MixRGBA(MakeRGBA(0x7DB860), MakeRGBA(0x4E8E40), SmoothStep(300, 480, Y) + 0.15f * (FractalNoise(X / 14, Y / 14, 3, 4) - 0.5f));
  });
  FillBelow(C, [](float X) { return Ridge(X, 470, 60, 90, 33); }, [](float X, float Y) {
    return MixRGBA(MakeRGBA(0x8CC864), MakeRGBA(0x5C9A3C), SmoothStep(400, 480, Y) + 0.2f * (FractalNoise(X / 6, Y / 6, 3, 5) - 0.5f));
  });
  // A cherry tree on the right: trunk and branches, then clusters of blossom.
  const TRGBA Bark = MakeRGBA(0x5A3A2A);
  auto Branch = [&](float AX, float AY, float BX, float BY, float R0) {
    C.Fill(std::min(AX, BX) - R0 - 2, std::min(AY, BY) - R0 - 2, std::max(AX, BX) + R0 + 2, std::max(AY, BY) + R0 + 2,
           [=](float X, float Y) { return CapsuleDistance(X, Y, AX, AY, BX, BY, R0); },
           [=](float X, float) { return MixRGBA(Bark, MakeRGBA(0x8A6450), Clamp01((AX - X) / (2 * R0) + 0.5f) * 0.5f); });
  };
  Branch(590, 480, 584, 300, 11);
  Branch(584, 310, 520, 200, 6);
  Branch(586, 300, 632, 180, 6);
  Branch(560, 255, 548, 140, 4);
  Branch(540, 222, 470, 170, 3.5f);
  Branch(610, 230, 600, 110, 4);
  TRandom Rnd(77);
  const TRGBA Pinks[] = {MakeRGBA(0xFFD6E2), MakeRGBA(0xF9B8CC), MakeRGBA(0xFFE8EE), MakeRGBA(0xF2A2BA)};
  for (int I = 0; I < 1300; ++I) {
    float A = Rnd.Range(0, 6.2832f), R = 78 * std::sqrt(Rnd.Uniform());
    float X = 560 + 1.35f * R * std::cos(A), Y = 175 + 0.8f * R * std::sin(A);
    Petal(C, X, Y, Rnd.Range(0, 3.14f), Rnd.Range(2.2f, 4.2f), Pinks[Rnd.Below(4)]);
  }
  // Petals drifting across the sky.
  for (int I = 0; I < 70; ++I) {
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
    if (Y < Horizon) {
      TRGBA S = Sky(Y);
      float Glow = std::exp(-std::hypot(X - 500, Y - 300) / 90);
      return MixRGBA(S, MakeRGBA(0xFFF0C0), 0.6f * Glow);
    }
    // The lake mirrors the sky, broken into horizontal streaks.
    float MY = 2 * Horizon - Y;
    TRGBA S = MixRGBA(Sky(MY), MakeRGBA(0x402858), 0.35f + 0.3f * SmoothStep(Horizon, H, Y));
    float Streak = ValueNoise(X / 60, Y / 2.5f, 9);
    return MixRGBA(S, MakeRGBA(0xFFE0A0), 0.25f * SmoothStep(0.6f, 0.9f, Streak) * std::exp(-std::fabs(X - 500) / 120));
  });
  // Thin clouds lit from below.
  C.Fill(0, 0, W, 260, [](float, float) { return -1.0f; }, [](float X, float Y) {
    float N = FractalNoise(X / 160, Y / 18, 5, 41);
    TRGBA Cloud = MixRGBA(MakeRGBA(0xFFB888), MakeRGBA(0x7A4A88), SmoothStep(60, 240, Y) * 0.3f + 0.4f * (1 - N));
    Cloud.A = SmoothStep(0.55f, 0.8f, N) * 0.7f;
    return Cloud;
  });
  // The sun sinking behind the mountains.
  C.Fill(440, 240, 560, 360, [](float X, float Y) { return CircleDistance(X, Y, 500, 300, 30); },
         [](float, float Y) { return Vertical(Y, {{270, 0xFFF6D0}, {330, 0xFFC070}}); });
  // A tall cone with a snowcap, then nearer ridges.
  auto Cone = [](float X) {
    float D = std::fabs(X - 430);
    return 150 + D * 0.62f + 18 * (1 - std::exp(-D / 40)) + 4 * ValueNoise(X / 12, 1, 5);
  };
  FillBelow(C, [&](float X) { return std::min(Horizon, Cone(X)); }, [&](float X, float Y) {
    TRGBA M = MixRGBA(MakeRGBA(0x5A3E78), MakeRGBA(0x3A2A58), SmoothStep(150, Horizon, Y));
    float Snow = 1 - SmoothStep(Cone(X) + 26 + 8 * ValueNoise(X / 7, 2, 6), Cone(X) + 34, Y);
    return MixRGBA(M, MakeRGBA(0xF4E4F0), 0.85f * Snow);
  });
  FillBelow(C, [](float X) { return std::min(Horizon + 0.5f, Ridge(X, 335, 70, 90, 51)); }, [](float, float Y) {
    return MixRGBA(MakeRGBA(0x3A2450), MakeRGBA(0x24183A), SmoothStep(260, Horizon, Y));
  });
  // A few birds.
  TRandom Rnd(5);
  for (int I = 0; I < 6; ++I) {
    float X = Rnd.Range(470, 620), Y = Rnd.Range(120, 220), S = Rnd.Range(3, 5);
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
    return MixRGBA(S, MakeRGBA(0x8FA8E0), 0.35f * std::exp(-std::hypot(X - 540, Y - 95) / 110));
  });
  // Stars, thinning towards the horizon.
  TRandom Rnd(99);
  for (int I = 0; I < 420; ++I) {
    float X = Rnd.Range(0, W), Y = Rnd.Range(0, 380), R = Rnd.Range(0.35f, 1.25f);
    float A = Rnd.Range(0.4f, 1.0f) * (1 - SmoothStep(200, 380, Y));
    C.Fill(X - 3, Y - 3, X + 3, Y + 3, [=](float PX, float PY) { return CircleDistance(PX, PY, X, Y, R); },
           MakeRGBA(Rnd.Below(3) ? 0xFFFFFF : 0xFFE8B0, A));
  }
  // The crescent moon.
  C.Fill(500, 55, 580, 135, [](float X, float Y) {
    return std::max(CircleDistance(X, Y, 540, 95, 30), -CircleDistance(X, Y, 553, 86, 26));
  }, [](float X, float Y) { return MixRGBA(MakeRGBA(0xFFF8DC), MakeRGBA(0xF0D890), Clamp01((Y - 65) / 60 + (X - 520) / 200)); });
  FillBelow(C, [](float X) { return Ridge(X, 400, 110, 140, 61); }, [](float, float Y) {
    return MixRGBA(MakeRGBA(0x1E2C50), MakeRGBA(0x141E3A), SmoothStep(300, 480, Y));
  });
  FillBelow(C, [](float X) { return Ridge(X, 470, 60, 70, 62); }, [](float, float) { return MakeRGBA(0x0C1428); });
  // Bamboo on the right edge: stems with nodes, and leaves.
  const float Stems[] = {560, 588, 612, 634};
  for (int S = 0; S < 4; ++S) {
    float X = Stems[S], R = 4.5f - 0.4f * float(S % 2);
    C.Fill(X - R - 2, 0, X + R + 2, H, [=](float PX, float) { return std::fabs(PX - X) - R; }, [=](float PX, float PY) {
      float Node = std::fabs(std::fmod(PY + 37.0f * float(S), 62.0f) - 31.0f);
      TRGBA B = MixRGBA(MakeRGBA(0x1E3A30), MakeRGBA(0x2E5A44), Clamp01((X - PX) / R * 0.5f + 0.5f));
      return MixRGBA(B, MakeRGBA(0x0E1E18), 1 - SmoothStep(28.5f, 30.5f, Node));
    });
  }
  for (int I = 0; I < 60; ++I) {
    float X = Stems[Rnd.Below(4)], Y = Rnd.Range(10, 330), A = Rnd.Range(-0.6f, 0.6f) + (Rnd.Below(2) ? 3.14f : 0);
    float L = Rnd.Range(14, 24);
    float CX = X + std::cos(A) * L * 0.9f, CY = Y + std::sin(A) * L * 0.5f + 6;
    C.Fill(CX - L - 3, CY - L - 3, CX + L + 3, CY + L + 3,
           [=](float PX, float PY) { float D; Rotated(PX, PY, CX, CY, A + 0.35f * (A > 1 ? -1 : 1), L, 2.6f, D); return D; },
           MakeRGBA(0x1C3A2C));
  }
  // Fireflies: small glows low over the grass.
  for (int I = 0; I < 26; ++I) {
    float X = Rnd.Range(420, 635), Y = Rnd.Range(330, 470);
    C.Fill(X - 9, Y - 9, X + 9, Y + 9, [=](float PX, float PY) { return CircleDistance(PX, PY, X, Y, 8); },
           [=](float PX, float PY) {
             float D = std::hypot(PX - X, PY - Y);
             return MakeRGBA(0xD8FF80, 0.9f * std::exp(-D * D / 6));
           });
  }
  return C;
}
}  // namespace

TCanvas DrawWallpaper(int Number) {
  switch (Number) {
    case 0: return SpringDay();
    case 1: return EveningLake();
    default: return MoonNight();
  }
}
