// The device component's resource registry: IDs, order, the walks around a
// device change, unknown IDs, and the freeing of owners still registered.
#include <gtest/gtest.h>

#include <algorithm>

#include "graphics/GXQuoxa.h"
#include "tests/fakes/FakeD3D9.h"
#include "tests/graphics/GXTestSupport.h"

namespace {

using Lines = std::vector<std::string>;

// A registrant that records what the registry does to it, in one shared journal.
class TProbe : public TGXResourceOwner {
public:
  // Registers under Name as the log label, and every handler appends "Name event" to the shared
  // journal. With WithRelease false, no release handler is passed, so a release walk skips this
  // probe while a rebuild still reaches it.
  TProbe(TGXQuoxa& GX, Lines& Journal, const std::string& Name, bool WithRelease = true)
      : GX(GX), Journal(Journal), Name(Name) {
    ID = GX.RegisterResource(
        this, Name, WithRelease ? TGXResourceEvent([this] { Note("release"); }) : nullptr,
        [this] { Note("rebuild"); }, [this] { Note("lost"); }, [this] { Note("reset"); });
  }
  // Records whether the component still has a device when the probe dies, which shows whether
  // owners are freed before the device. Clearing Unregisters stands for an owner that forgets to
  // unregister or has already done so.
  ~TProbe() override {
    Note(GX.Device ? "freed, device alive" : "freed");
    if (Unregisters) GX.UnregisterResource(ID);
  }
  std::string ClassName() const override { return "TProbe"; }
  void Note(const std::string& What) { Journal.push_back(Name + " " + What); }

  TGXQuoxa& GX;
  Lines& Journal;
  std::string Name;
  int32_t ID;
  bool Unregisters = true;
};

// All probes of a test write to the one journal, so the order of calls across owners can be
// compared.
class GXResourceRegistryTest : public TLoadedDeviceTest {
protected:
  Lines Journal;
};

// Freeing B leaves a gap at ID 1 that D does not fill, and both walks then see only the probes
// still registered.
TEST_F(GXResourceRegistryTest, IDsFollowRegistrationAndAreNeverReused) {
  TProbe A(*GX, Journal, "A");
  auto B = std::make_unique<TProbe>(*GX, Journal, "B");
  TProbe C(*GX, Journal, "C");
  EXPECT_EQ((std::vector<int32_t>{A.ID, B->ID, C.ID}), (std::vector<int32_t>{0, 1, 2}));
  B.reset();
  TProbe D(*GX, Journal, "D", false);
  EXPECT_EQ(D.ID, 3);
  // Drops the line B's destructor wrote, so only the walks' calls are compared.
  Journal.clear();
  GX->ReleaseAllResources();
  GX->RebuildAllResources();
  // D has no release handler; the reset handlers are never called.
  EXPECT_EQ(Journal, (Lines{"A release", "C release", "A rebuild", "C rebuild", "D rebuild"}));
  EXPECT_EQ(LogLines(), (Lines{
                            "GXQuoxaリソース(TProbe)を登録します ID は 0(A) です",
                            "GXQuoxaリソース(TProbe)を登録します ID は 1(B) です",
                            "GXQuoxaリソース(TProbe)を登録します ID は 2(C) です",
                            "GXQuoxaリソース(TProbe) : ID 1(B) を登録解除します",
                            "GXQuoxaリソース(TProbe)を登録します ID は 3(D) です",
                            "全てのGXQuoxaリソースを解放します",
                            "全てのGXQuoxaリソースを再構築します",
                        }));
}

TEST_F(GXResourceRegistryTest, AnUnknownIDIsReportedAndChangesNothing) {
  TProbe A(*GX, Journal, "A");
  // The first call removes A, while the second and the one for 99 find no entry. Clearing
  // Unregisters keeps the destructor from adding a fifth line, so the log holds one registration,
  // one removal and two reports.
  GX->UnregisterResource(A.ID);
  A.Unregisters = false;
  GX->UnregisterResource(A.ID);
  GX->UnregisterResource(99);
  EXPECT_TRUE(GX->Resources.empty());
  const Lines Log = LogLines();
  ASSERT_EQ(Log.size(), 4u);
  EXPECT_EQ(Log[2],
            "リストに入ってないGXQuoxaリソース(ID:0)が、UnregisterResource手続きに渡されました"
            "(Error Code = UNKNOWN ERROR ... $00000001)");
  EXPECT_EQ(Log[3],
            "リストに入ってないGXQuoxaリソース(ID:99)が、UnregisterResource手続きに渡されました"
            "(Error Code = UNKNOWN ERROR ... $00000001)");
}

TEST_F(GXResourceRegistryTest, AWalkStaysWithinAListThatAHandlerShortens) {
  auto A = std::make_unique<TProbe>(*GX, Journal, "A");
  auto B = new TProbe(*GX, Journal, "B");
  auto C = new TProbe(*GX, Journal, "C");
  // A's release frees the other two while the walk is at its first entry.
  GX->Resources[0]->OnRelease = [&] {
    Journal.push_back("A release");
    delete B;
    delete C;
  };
  Journal.clear();
  GX->ReleaseAllResources();
  EXPECT_EQ(Journal, (Lines{"A release", "B freed, device alive", "C freed, device alive"}));
}

TEST_F(GXResourceRegistryTest, DestroyFreesTheOwnersStillRegisteredBeforeTheDevice) {
  new TProbe(*GX, Journal, "A");
  (new TProbe(*GX, Journal, "B"))->Unregisters = false;  // a faulty owner must not hang the loop
  new TProbe(*GX, Journal, "C");
  // Clearing the journal, the fake's call record and the log leaves only what destruction does.
  Journal.clear();
  FakeD3D9().ClearCalls();
  StartLog();
  GX.reset();
  EXPECT_EQ(Journal, (Lines{"A freed, device alive", "B freed, device alive", "C freed, device alive"}));
  const Lines Log = LogLines();
  const Lines Expected = {
      "",
      "■■■お別れの時がやってまいりました■■■",
      "  ID 0(A) のGXQuoxaリソースは、明示的に解放されていません",
      "  GXQuoxaリソース(TProbe) : ID 0(A) を登録解除します",
      "  ID 1(B) のGXQuoxaリソースは、明示的に解放されていません",
      "  ID 2(C) のGXQuoxaリソースは、明示的に解放されていません",
      "  GXQuoxaリソース(TProbe) : ID 2(C) を登録解除します",
      "  GXQuoxaオブジェクトの解放に伴い、全ての関連オブジェクトを解放します",
  };
  // Only the opening lines are pinned: B has no removal line, yet C is still reached.
  EXPECT_EQ(Head(Log, Expected.size()), Expected);
  // The owners are freed first, and then the surface, the device and the Direct3D object are
  // released in that order.
  EXPECT_EQ(FakeD3D9().CallsOf({"Release"}), (Lines{"Surface#1.Release()", "Device#1.Release()", "Direct3D#1.Release()"}));
}

}  // namespace
