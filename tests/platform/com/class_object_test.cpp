// A class's object and the lock of its server: the class hears of the
// first lock and of the last unlock only, a lock that failed leaves nothing
// locked, and ServerLock undoes its lock whichever way it goes.

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <vector>

#include "platform/com/class_registry.h"
#include "platform/com/com_ptr.h"
#include "platform/com/dispatch_object.h"
#include "platform/com/shockwave_flash.h"

namespace {

constexpr CLSID kReadyClass = MakeGuid("0C0FFEE0-0000-4000-8000-000000000002");

// The smallest object the class can create. Its version of 1 lets a test see that a call through
// the created interface really arrives here.
class Control final : public com::DispatchObject<IShockwaveFlash, &IID_IShockwaveFlash> {
 public:
  HRESULT FlashVersion(LONG* version) override {
    *version = 1;
    return S_OK;
  }
};

// The class's lock hook records what it hears; `failLock` makes getting
// ready fail.
struct ReadyClass {
  // One element per call of the hook, in order: true for a lock, false for an unlock.
  std::vector<bool> heard;
  bool failLock = false;

  // The hook captures this, so the ReadyClass must outlive the registration. It does: m_class
  // belongs to the fixture, while the registrations are locals of the test bodies.
  com::ClassInfo Info() {
    return {L"Corvane.Ready", kReadyClass, CLSCTX_INPROC_SERVER,
            [](REFIID iid, void** object) { return com::CreateObject<Control>(iid, object); },
            [this](bool locked) {
              // Throws before recording, so a failed lock leaves no trace in heard.
              if (locked && failLock) throw std::bad_alloc();
              heard.push_back(locked);
            }};
  }
};

class ClassObjectTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(CoInitialize(nullptr), S_OK); }
  // Runs after the test body's locals are gone, so the interface pointers and registrations are
  // released before COM is shut down.
  void TearDown() override { CoUninitialize(); }

  CComPtr<IClassFactory> ClassObject() {
    CComPtr<IClassFactory> factory;
    EXPECT_EQ(CoGetClassObject(kReadyClass, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                               reinterpret_cast<void**>(&factory)),
              S_OK);
    return factory;
  }

  ReadyClass m_class;
};

TEST_F(ClassObjectTest, IsFoundAsObjectsAreAndCreatesThem) {
  CComPtr<IClassFactory> factory;
  void** out = reinterpret_cast<void**>(&factory);
  // Nothing is registered yet. The refusals that follow each have a different cause: a context the
  // class was not registered for, a server info argument that is not null, and an interface the
  // class object lacks.
  EXPECT_EQ(CoGetClassObject(kReadyClass, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory, out), REGDB_E_CLASSNOTREG);
  EXPECT_EQ(factory, nullptr);
  com::ScopedClassRegistration registration(m_class.Info());
  EXPECT_EQ(CoGetClassObject(kReadyClass, CLSCTX_LOCAL_SERVER, nullptr, IID_IClassFactory, out), REGDB_E_CLASSNOTREG);
  int serverInfo = 0;
  EXPECT_EQ(CoGetClassObject(kReadyClass, CLSCTX_INPROC_SERVER, &serverInfo, IID_IClassFactory, out), E_INVALIDARG);
  EXPECT_EQ(CoGetClassObject(kReadyClass, CLSCTX_INPROC_SERVER, nullptr, IID_IDispatch, out), E_NOINTERFACE);
  EXPECT_EQ(factory, nullptr);

  factory = ClassObject();
  ASSERT_NE(factory, nullptr);
  CComPtr<IShockwaveFlash> control;
  ASSERT_EQ(factory->CreateInstance(nullptr, IID_IShockwaveFlash, reinterpret_cast<void**>(&control)), S_OK);
  LONG version = 0;
  EXPECT_EQ(control->FlashVersion(&version), S_OK);
  EXPECT_EQ(version, 1);
  CComPtr<IShockwaveFlash> aggregated;
  // A non-null first argument asks for aggregation, which is refused even though the outer object
  // is valid.
  EXPECT_EQ(factory->CreateInstance(control, IID_IShockwaveFlash, reinterpret_cast<void**>(&aggregated)),
            CLASS_E_NOAGGREGATION);
  EXPECT_TRUE(m_class.heard.empty()) << "making objects locks nothing";
}

TEST_F(ClassObjectTest, ClassHearsOfFirstLockAndLastUnlockOnly) {
  com::ScopedClassRegistration registration(m_class.Info());
  CComPtr<IClassFactory> first = ClassObject();
  CComPtr<IClassFactory> second = ClassObject();
  // With no lock held there is nothing to undo, and the class is not told.
  EXPECT_EQ(first->LockServer(FALSE), E_UNEXPECTED);
  EXPECT_EQ(first->LockServer(TRUE), S_OK);
  // The count goes 1, 2, 1, 0 over the test. The class hears true on the step from 0 to 1 and
  // false on the step from 1 to 0, nothing in between.
  EXPECT_EQ(second->LockServer(TRUE), S_OK);  // the server's lock, not one object's
  EXPECT_EQ(m_class.heard, std::vector<bool>{true});
  // Releasing the object that took the first lock does not give that lock back; the second object
  // can undo both.
  first.Release();
  EXPECT_EQ(second->LockServer(FALSE), S_OK);
  EXPECT_EQ(m_class.heard, std::vector<bool>{true});
  EXPECT_EQ(second->LockServer(FALSE), S_OK);
  EXPECT_EQ(m_class.heard, (std::vector<bool>{true, false}));
  EXPECT_EQ(second->LockServer(FALSE), E_UNEXPECTED);
}

TEST_F(ClassObjectTest, ClassThatCannotGetReadyIsNotLocked) {
  com::ScopedClassRegistration registration(m_class.Info());
  m_class.failLock = true;
  // Declared after the registration and so destroyed before it, which lets the final unlock happen
  // while the class is still registered.
  com::ServerLock lock;
  EXPECT_FALSE(lock.Lock(kReadyClass, CLSCTX_INPROC_SERVER));
  // The failed lock must not have been counted, or this unlock would succeed.
  EXPECT_EQ(ClassObject()->LockServer(FALSE), E_UNEXPECTED);
  m_class.failLock = false;
  EXPECT_TRUE(lock.Lock(kReadyClass, CLSCTX_INPROC_SERVER));
  EXPECT_EQ(m_class.heard, std::vector<bool>{true});
}

TEST_F(ClassObjectTest, ServerLockUndoesItsLock) {
  com::ScopedClassRegistration registration(m_class.Info());
  {
    com::ServerLock lock;
    // A failed Lock leaves the object usable for the next attempt.
    EXPECT_FALSE(lock.Lock(MakeGuid("0C0FFEE0-0000-4000-8000-0000000000FF"), CLSCTX_INPROC_SERVER));
    EXPECT_TRUE(lock.Lock(kReadyClass, CLSCTX_INPROC_SERVER));
    EXPECT_TRUE(lock.Lock(kReadyClass, CLSCTX_INPROC_SERVER));  // the held one is undone first
    // The second successful Lock first unlocks (false) and then locks again (true), so the object
    // holds one lock at a time.
    EXPECT_EQ(m_class.heard, (std::vector<bool>{true, false, true}));
  }
  // The last false comes from the destructor at the end of the inner scope.
  EXPECT_EQ(m_class.heard, (std::vector<bool>{true, false, true, false}));
  EXPECT_EQ(ClassObject()->LockServer(FALSE), E_UNEXPECTED);
}

}  // namespace
