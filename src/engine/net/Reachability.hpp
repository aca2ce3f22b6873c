#pragma once

namespace engine {

// Whether the internet can be reached, asked at each read (the game's "is
// online" check).
class Reachability {
public:
    virtual ~Reachability() = default;
    virtual bool IsReachable() const = 0;
};

// The setting net.reachability: "online", "offline", or "auto" (a network
// interface other than loopback is up and has an address).
class SettingsReachability final : public Reachability {
public:
    bool IsReachable() const override;
    // The auto rule alone, from the machine's interfaces.
    static bool AnyInterfaceUp();
};

// Tests say what the answer is.
class FakeReachability final : public Reachability {
public:
    explicit FakeReachability(bool reachable = true) : m_reachable(reachable) {}
    bool IsReachable() const override { return m_reachable; }
    void SetReachable(bool reachable) { m_reachable = reachable; }

private:
    bool m_reachable;
};

} // namespace engine
