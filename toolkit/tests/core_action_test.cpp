// Actions, CallbackAction and DataManager hooks and ownership.
#include <cstring>

#include "core_fixture.h"

using core_test::CountingAction;

namespace {

TEST(Action, NewActionsAreOwnedByTheirHolder) {
  Action a;
  EXPECT_TRUE(a.autoDelete);
  a.run(nullptr);  // does nothing
}

TEST(Action, SharedActionSurvivesEveryHolder) {
  int runs = 0, destroyed = 0;
  CountingAction* shared = new CountingAction(&runs, nullptr, &destroyed);
  shared->autoDelete = false;
  {
    Control a(nullptr), b(nullptr);
    a.clickAction = shared;
    b.changeAction = shared;
    DataManager<bool> m;
    m.setAction = shared;
    m.getAction = shared;
  }
  EXPECT_EQ(destroyed, 0);
  delete shared;
  EXPECT_EQ(destroyed, 1);
}

Control* calledWith = nullptr;
int calls = 0;
void remember(Control* c) {
  calledWith = c;
  ++calls;
}

TEST(CallbackAction, CallsItsFunctionWithTheControl) {
  Control c(nullptr);
  CallbackAction with(remember);
  CallbackAction without(nullptr);
  calls = 0;
  with.run(&c);
  without.run(&c);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(calledWith, &c);
  EXPECT_TRUE(with.autoDelete);
}

// ---- DataManager for the three value types ----

template <typename T>
struct Values;
template <>
struct Values<bool> {
  static bool a() { return true; }
  static bool b() { return false; }
};
template <>
struct Values<float> {
  static float a() { return 0.25f; }
  static float b() { return -3.5f; }
};
template <>
struct Values<char*> {
  static char* a() {
    static char text[] = "alpha";
    return text;
  }
  static char* b() {
    static char text[] = "beta";
    return text;
  }
};

template <typename T>
class DataManagerTest : public ::testing::Test {};

using ValueTypes = ::testing::Types<bool, float, char*>;
TYPED_TEST_SUITE(DataManagerTest, ValueTypes);

TYPED_TEST(DataManagerTest, SetThenGetWithoutHooks) {
  DataManager<TypeParam> m;
  EXPECT_EQ(m.target, &m.data);
  EXPECT_EQ(m.control, nullptr);
  EXPECT_EQ(m.get(), TypeParam()) << "the storage starts value-initialised";
  m.set(Values<TypeParam>::a());
  EXPECT_EQ(m.get(), Values<TypeParam>::a());
}

// Records the value that is stored when the hook runs.
template <typename T>
struct Snapshot : Action {
  Snapshot(DataManager<T>* m, std::vector<T>* seen, std::vector<Control*>* controls)
      : m(m), seen(seen), controls(controls) {}
  void run(Control* c) override {
    seen->push_back(*m->target);
    controls->push_back(c);
  }
  DataManager<T>* m;
  std::vector<T>* seen;
  std::vector<Control*>* controls;
};

TYPED_TEST(DataManagerTest, SetActionRunsOnceAfterEachStore) {
  DataManager<TypeParam> m;
  std::vector<TypeParam> seen;
  std::vector<Control*> controls;
  m.setAction = new Snapshot<TypeParam>(&m, &seen, &controls);
  m.set(Values<TypeParam>::a());
  Control owner(nullptr);
  m.setControl(&owner);
  m.set(Values<TypeParam>::b());
  EXPECT_EQ(seen, (std::vector<TypeParam>{Values<TypeParam>::a(), Values<TypeParam>::b()}));
  EXPECT_EQ(controls, (std::vector<Control*>{nullptr, &owner}));
  m.get();
  EXPECT_EQ(seen.size(), 2u) << "reading runs no set hook";
}

// A get hook that copies an outside value in (the mirror binding).
template <typename T>
struct CopyIn : Action {
  CopyIn(DataManager<T>* m, T* source) : m(m), source(source) {}
  void run(Control*) override { m->data = *source; }
  DataManager<T>* m;
  T* source;
};

TYPED_TEST(DataManagerTest, GetActionRunsBeforeTheRead) {
  DataManager<TypeParam> m;
  TypeParam outside = Values<TypeParam>::b();
  m.set(Values<TypeParam>::a());
  m.getAction = new CopyIn<TypeParam>(&m, &outside);
  EXPECT_EQ(m.get(), Values<TypeParam>::b());
}

TYPED_TEST(DataManagerTest, RedirectedTargetReadsAndWritesTheVariable) {
  DataManager<TypeParam> m;
  TypeParam variable = Values<TypeParam>::b();
  m.target = &variable;
  EXPECT_EQ(m.get(), Values<TypeParam>::b());
  m.set(Values<TypeParam>::a());
  EXPECT_EQ(variable, Values<TypeParam>::a());
  EXPECT_EQ(m.data, TypeParam());
}

TYPED_TEST(DataManagerTest, DestructionDeletesOnlyOwnedHooks) {
  int destroyed = 0;
  CountingAction kept(nullptr, nullptr, &destroyed);
  kept.autoDelete = false;
  {
    DataManager<TypeParam> m;
    m.setAction = new CountingAction(nullptr, nullptr, &destroyed);
    m.getAction = &kept;
  }
  EXPECT_EQ(destroyed, 1);
  {
    DataManager<TypeParam> m;
    CountingAction* both = new CountingAction(nullptr, nullptr, &destroyed);
    m.setAction = both;  // one owned action in both hooks: deleted once
    m.getAction = both;
  }
  EXPECT_EQ(destroyed, 2);
}

}  // namespace
