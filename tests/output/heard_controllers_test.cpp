/*
 * Tests HeardControllers, a list of controllers keyed by a discovery key that lasts for a set
 * time. Note makes a controller through the given factory only for a new key or a new address.
 * Recent lists, in first-heard order, only the keys heard within the window.
 */
#include "output/heard_controllers.hpp"

#include <gtest/gtest.h>

#include <thread>

namespace ravix {
namespace {

using namespace std::chrono_literals;

// Named is a stub controller whose identity and display name are both the given string. It accepts
// every write and does nothing.
class Named : public FrameController {
 public:
  explicit Named(std::string name) : name_(std::move(name)) {}
  std::string Identity() const override { return name_; }
  std::string DisplayName() const override { return name_; }
  bool Write(std::span<const std::uint8_t>) override { return true; }
  void GoDark() override {}

 private:
  std::string name_;
};

TEST(HeardControllers, EachIsMadeOnceListedInTheOrderFirstHeardAndLeftOutWhileNotHeard) {
  // Keys not heard for 200ms drop out of Recent.
  HeardControllers<int> heard(200ms);
  int made = 0;
  const auto note = [&](int key) {
    heard.Note(key, "10.0.0.1", [&] {
      ++made;
      return std::make_shared<Named>(std::to_string(key));
    });
  };
  note(2);
  note(1);
  note(2);
  const auto first = heard.Recent();
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0]->Identity(), "2");
  EXPECT_EQ(first[1]->Identity(), "1");
  // Hearing key 2 again reuses its controller, so only two are made.
  EXPECT_EQ(made, 2);

  // Sleeping past the 200ms window makes both keys drop out.
  std::this_thread::sleep_for(300ms);
  EXPECT_TRUE(heard.Recent().empty());
  note(1);
  // A key heard again after dropping out gets back its old controller without calling the factory.
  EXPECT_EQ(heard.Recent(), std::vector{first[1]});
  EXPECT_EQ(made, 2);
}

TEST(HeardControllers, AKeyHeardAtAnotherAddressGetsANewControllerInItsPlace) {
  HeardControllers<int> heard(10s);
  const auto note = [&](int key, const std::string& address) {
    return heard.Note(key, address,
                      [&] { return std::make_shared<Named>(std::to_string(key) + "@" + address); });
  };
  const auto first = note(1, "10.0.0.5");
  note(2, "10.0.0.6");
  // Key 1 now reports a different address, so a new controller is made.
  const auto moved = note(1, "10.0.0.9");
  EXPECT_NE(moved, first);
  EXPECT_EQ(moved->Identity(), "1@10.0.0.9");
  EXPECT_EQ(note(1, "10.0.0.9"), moved);
  const auto recent = heard.Recent();
  ASSERT_EQ(recent.size(), 2u);
  // The replacement keeps key 1's original position ahead of key 2.
  EXPECT_EQ(recent[0], moved);  // in the place first heard
  EXPECT_EQ(recent[1]->Identity(), "2@10.0.0.6");
}

}  // namespace
}  // namespace ravix
