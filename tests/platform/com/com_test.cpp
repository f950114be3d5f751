/*
 * Exercises the COM layer from GUID parsing and string ownership up to event connections and
 * object creation. Two stack objects carry the later tests: Source hands out its embedded
 * connection point, and Sink records the dispatch ids it is invoked with. Their public reference
 * counts let a test see whether a call kept a reference or gave it back. The registry tests
 * register a class whose factory hands out an existing Sink, so the sink is declared before its
 * registration and outlives it. Creation also needs CoInitialize first, which the Apartment
 * fixture supplies.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/com/bstr.h"
#include "platform/com/class_registry.h"
#include "platform/com/com_ptr.h"
#include "platform/com/connection_point.h"
#include "platform/com/dispatch.h"
#include "platform/com/guarded.h"
#include "platform/com/web_browser.h"

namespace {

TEST(Guid, ParsesRegistryTextFieldByField) {
  // The constexpr value and the static_asserts move the parse to compile time, so a wrong field
  // breaks the build. The last two text groups fill Data4 byte by byte: 96 B8, then 44 up to the
  // final 00.
  constexpr GUID id = MakeGuid("D27CDB6C-AE6D-11CF-96B8-444553540000");
  static_assert(id.Data1 == 0xD27CDB6C && id.Data2 == 0xAE6D && id.Data3 == 0x11CF);
  static_assert(id.Data4[0] == 0x96 && id.Data4[1] == 0xB8 && id.Data4[2] == 0x44 && id.Data4[7] == 0x00);
  EXPECT_FALSE(IID_IWebBrowser2 == DIID_DWebBrowserEvents2);
  EXPECT_TRUE(IID_IUnknown == MakeGuid("00000000-0000-0000-C000-000000000046"));
}

TEST(SysString, KeepsLengthAcrossEmbeddedNul) {
  const wchar_t text[] = {L'a', L'\0', L'b'};
  // The length is passed explicitly because SysAllocString would stop at the NUL after the first
  // letter.
  BSTR s = SysAllocStringLen(text, 3);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(SysStringLen(s), 3u);
  EXPECT_EQ(com::BstrText(s), std::wstring(text, 3));
  // The terminator sits after the three counted characters and is not part of the length.
  EXPECT_EQ(s[3], L'\0');
  SysFreeString(s);
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  SysFreeString(nullptr);
}

TEST(ComBstr, TakesOverAndCopiesInterfaceStrings) {
  CComBSTR holder;
  // The holder owns what it is given, so the test does not free the strings it attaches.
  holder.AttachBstr(SysAllocString(L"page.html"));
  EXPECT_EQ(holder.Text(), L"page.html");
  holder.AttachBstr(nullptr);
  EXPECT_TRUE(holder.IsNull());
  // An allocated empty string is not the null string: its copy is non-null with length 0, while
  // copying a null holder gives null.
  holder.AttachBstr(SysAllocString(L""));
  EXPECT_FALSE(holder.IsNull());
  BSTR copy = holder.Copy();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(SysStringLen(copy), 0u);
  // A copy belongs to the caller, not to the holder.
  SysFreeString(copy);
  EXPECT_EQ(CComBSTR().Copy(), nullptr);
}

TEST(Variant, ClearFreesOwnedValuesOnly) {
  VARIANT v;
  VariantInit(&v);
  EXPECT_EQ(v.vt, VT_EMPTY);
  v.vt = VT_BSTR;
  v.bstrVal = SysAllocString(L"x");
  EXPECT_EQ(VariantClear(&v), S_OK);  // the sanitizer build sees a leak otherwise
  EXPECT_EQ(v.vt, VT_EMPTY);
  // A type tag the function does not recognise is refused rather than treated as holding nothing
  // to free.
  v.vt = 0x7777;
  EXPECT_EQ(VariantClear(&v), E_INVALIDARG);
  EXPECT_EQ(VariantClear(nullptr), E_POINTER);
}

// Success codes other than S_OK must pass through unchanged. The thrown int does not derive from
// std::exception, so it shows that foreign exceptions are caught too. Those lambdas spell out
// HRESULT because a body that only throws would deduce void.
TEST(Guarded, TurnsExceptionsIntoStatuses) {
  EXPECT_EQ(com::Guarded([] { return S_FALSE; }), S_FALSE);
  EXPECT_EQ(com::Guarded([]() -> HRESULT { throw std::bad_alloc(); }), E_OUTOFMEMORY);
  EXPECT_EQ(com::Guarded([]() -> HRESULT { throw 1; }), E_FAIL);
}

// An event source with one connection point, and a sink that records calls.
class Source final : public IConnectionPointContainer {
 public:
  // A hit hands the caller a reference to release; a miss nulls the output so that no stale
  // pointer remains.
  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IConnectionPointContainer) {
      *object = static_cast<IConnectionPointContainer*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return m_refs.Add(); }
  ULONG Release() override { return m_refs.Drop(); }  // lives on the stack
  HRESULT FindConnectionPoint(REFIID iid, IConnectionPoint** point) override {
    if (!point) return E_POINTER;
    *point = nullptr;
    if (!(iid == m_point.Events())) return CONNECT_E_NOCONNECTION;
    *point = &m_point;
    // The returned pointer carries its own reference, which the caller has to release.
    m_point.AddRef();
    return S_OK;
  }
  com::RefCount m_refs;
  // Declared after m_refs, so the count is already constructed when the point receives a reference
  // to this object.
  com::ConnectionPoint m_point{*this, DIID_DWebBrowserEvents2};
};

class Sink final : public IDispatch {
 public:
  explicit Sink(REFIID events) : m_events(events) {}
  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == m_events) {
      *object = static_cast<IDispatch*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return m_refs.Add(); }
  ULONG Release() override { return m_refs.Drop(); }
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, OLECHAR**, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  // The id is recorded before the callback runs, so a callback that disconnects sinks still finds
  // this call counted.
  HRESULT Invoke(DISPID member, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    m_calls.push_back(member);
    if (m_onCall) m_onCall();
    return S_OK;
  }
  // The one interface id answered besides IUnknown and IDispatch. It lets a test build a sink that
  // matches a source's events or one that does not.
  IID m_events;
  com::RefCount m_refs;
  std::vector<DISPID> m_calls;
  // Optional; an empty function means the call is only recorded.
  std::function<void()> m_onCall;
};

TEST(Advise, ConnectsFiresAndDisconnectsByCookie) {
  Source source;
  Sink sink(DIID_DWebBrowserEvents2);
  DWORD cookie = 0;
  ASSERT_EQ(AtlAdvise(&source, &sink, DIID_DWebBrowserEvents2, &cookie), S_OK);
  EXPECT_NE(cookie, 0u);
  EXPECT_EQ(sink.m_refs.Count(), 2u);  // the connection holds one reference
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  source.m_point.Fire(DISPID_DOCUMENTCOMPLETE, none);
  EXPECT_EQ(sink.m_calls, std::vector<DISPID>{DISPID_DOCUMENTCOMPLETE});
  EXPECT_EQ(AtlUnadvise(&source, DIID_DWebBrowserEvents2, cookie), S_OK);
  EXPECT_EQ(sink.m_refs.Count(), 1u);
  // A cookie is good for one disconnect, and using it again is reported as an unknown connection.
  EXPECT_EQ(AtlUnadvise(&source, DIID_DWebBrowserEvents2, cookie), CONNECT_E_NOCONNECTION);
  source.m_point.Fire(DISPID_DOCUMENTCOMPLETE, none);
  EXPECT_EQ(sink.m_calls.size(), 1u);
  EXPECT_EQ(source.m_refs.Count(), 1u);  // every interface obtained was released
}

TEST(Advise, RefusesWrongInterfacesAndNullSource) {
  Source source;
  Sink stranger(IID_IShockwaveFlash);
  // A non-zero start shows that the failing call itself writes 0.
  DWORD cookie = 99;
  EXPECT_EQ(AtlAdvise(&source, &stranger, DIID_DWebBrowserEvents2, &cookie), CONNECT_E_CANNOTCONNECT);
  EXPECT_EQ(cookie, 0u);
  Sink sink(DIID_DWebBrowserEvents2);
  // Here the sink is suitable, but the source has no connection point for the requested interface.
  EXPECT_EQ(AtlAdvise(&source, &sink, IID_IShockwaveFlash, &cookie), CONNECT_E_NOCONNECTION);
  EXPECT_EQ(AtlAdvise(nullptr, &sink, DIID_DWebBrowserEvents2, &cookie), E_INVALIDARG);
  Sink notASource(DIID_DWebBrowserEvents2);
  // A Sink is no connection point container, so its own E_NOINTERFACE comes back to the caller.
  EXPECT_EQ(AtlAdvise(&notASource, &sink, DIID_DWebBrowserEvents2, &cookie), E_NOINTERFACE);
}

TEST(Advise, SinkDisconnectedDuringARoundIsNotCalled) {
  Source source;
  Sink first(DIID_DWebBrowserEvents2);
  Sink second(DIID_DWebBrowserEvents2);
  DWORD firstCookie = 0;
  DWORD secondCookie = 0;
  ASSERT_EQ(AtlAdvise(&source, &first, DIID_DWebBrowserEvents2, &firstCookie), S_OK);
  ASSERT_EQ(AtlAdvise(&source, &second, DIID_DWebBrowserEvents2, &secondCookie), S_OK);
  // The first sink removes the second while Fire is still going through the connections. This
  // relies on sinks being called in the order they connected.
  first.m_onCall = [&] { AtlUnadvise(&source, DIID_DWebBrowserEvents2, secondCookie); };
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  source.m_point.Fire(1, none);
  EXPECT_EQ(first.m_calls.size(), 1u);
  EXPECT_TRUE(second.m_calls.empty());
  // Neither the connection nor the finished round still holds a reference.
  EXPECT_EQ(second.m_refs.Count(), 1u);
  // The sinks are destroyed before the source, so the remaining connection is ended while its sink
  // still exists.
  AtlUnadvise(&source, DIID_DWebBrowserEvents2, firstCookie);
}

// A class whose objects count themselves, for the registry tests.
constexpr CLSID kTestClass = MakeGuid("0C0FFEE0-0000-4000-8000-000000000001");

// The factory captures a bare pointer and returns the same object each time with one more
// reference. The object must therefore outlive the registration.
com::ClassInfo TestClass(DWORD contexts, Sink* object) {
  return {L"Corvane.Test", kTestClass, contexts,
          [object](REFIID iid, void** out) { return object->QueryInterface(iid, out); }};
}

class Apartment : public ::testing::Test {
 protected:
  // S_OK, not S_FALSE, is required: it also shows that no earlier test left the thread
  // initialized.
  void SetUp() override { ASSERT_EQ(CoInitialize(nullptr), S_OK); }
  void TearDown() override { CoUninitialize(); }
};

TEST_F(Apartment, FindsClassByProgIdCaseInsensitively) {
  Sink object(IID_IShockwaveFlash);
  com::ScopedClassRegistration registration(TestClass(CLSCTX_INPROC_SERVER, &object));
  CLSID clsid{};
  ASSERT_EQ(CLSIDFromProgID(L"corvane.TEST", &clsid), S_OK);
  EXPECT_TRUE(clsid == kTestClass);
  // A prefix or a longer name is no match; only letter case is ignored.
  EXPECT_EQ(CLSIDFromProgID(L"Corvane.Tes", &clsid), CO_E_CLASSSTRING);
  EXPECT_EQ(CLSIDFromProgID(L"Corvane.Test.1", &clsid), CO_E_CLASSSTRING);
  EXPECT_EQ(CLSIDFromProgID(nullptr, &clsid), E_POINTER);
}

TEST_F(Apartment, CreatesOnlyInARegisteredContextAndWithoutAggregation) {
  Sink object(IID_IShockwaveFlash);
  com::ScopedClassRegistration registration(TestClass(CLSCTX_LOCAL_SERVER, &object));
  CComPtr<IDispatch> created;
  EXPECT_EQ(
      CoCreateInstance(kTestClass, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, reinterpret_cast<void**>(&created)),
      REGDB_E_CLASSNOTREG);
  EXPECT_EQ(created, nullptr);
  // A non-null outer object asks for aggregation, which is refused although the context mask 7
  // would find the class.
  EXPECT_EQ(CoCreateInstance(kTestClass, &object, 7, IID_IDispatch, reinterpret_cast<void**>(&created)),
            CLASS_E_NOAGGREGATION);
  ASSERT_EQ(CoCreateInstance(kTestClass, nullptr, 7, IID_IDispatch, reinterpret_cast<void**>(&created)), S_OK);
  EXPECT_EQ(object.m_refs.Count(), 2u);
  created.Release();
  EXPECT_EQ(object.m_refs.Count(), 1u);
  // The class is found this time, but the object refuses the interface, so the status is the
  // object's own.
  EXPECT_EQ(CoCreateInstance(kTestClass, nullptr, 7, IID_IWebBrowser2, reinterpret_cast<void**>(&created)),
            E_NOINTERFACE);
  EXPECT_EQ(created, nullptr);
}

TEST_F(Apartment, ScopedRegistrationRestoresWhatWasThere) {
  Sink outer(IID_IShockwaveFlash);
  Sink inner(IID_IShockwaveFlash);
  {
    com::ScopedClassRegistration first(TestClass(7, &outer));
    {
      // The second registration of the same class hides the first until the inner block ends.
      com::ScopedClassRegistration second(TestClass(7, &inner));
      CComPtr<IDispatch> created;
      ASSERT_EQ(CoCreateInstance(kTestClass, nullptr, 7, IID_IDispatch, reinterpret_cast<void**>(&created)), S_OK);
      EXPECT_EQ(created.p, static_cast<IDispatch*>(&inner));
    }
    {
      // Removal is scoped as well: the outer registration is back when this block closes, as the
      // creation below proves.
      com::ScopedClassRemoval removal(kTestClass);
      EXPECT_FALSE(com::IsClassRegistered(kTestClass));
    }
    CComPtr<IDispatch> created;
    ASSERT_EQ(CoCreateInstance(kTestClass, nullptr, 7, IID_IDispatch, reinterpret_cast<void**>(&created)), S_OK);
    EXPECT_EQ(created.p, static_cast<IDispatch*>(&outer));
  }
  EXPECT_FALSE(com::IsClassRegistered(kTestClass));
}

// A plain TEST, because the Apartment fixture would already have initialized the thread.
TEST(ApartmentState, CreationNeedsCoInitialize) {
  Sink object(IID_IShockwaveFlash);
  com::ScopedClassRegistration registration(TestClass(7, &object));
  CComPtr<IDispatch> created;
  EXPECT_EQ(CoCreateInstance(kTestClass, nullptr, 7, IID_IDispatch, reinterpret_cast<void**>(&created)),
            CO_E_NOTINITIALIZED);
  EXPECT_EQ(CoInitialize(nullptr), S_OK);
  // A nested call reports S_FALSE but still counts, so two CoUninitialize calls are needed to
  // balance the thread.
  EXPECT_EQ(CoInitialize(nullptr), S_FALSE);
  CoUninitialize();
  CoUninitialize();
}

}  // namespace
