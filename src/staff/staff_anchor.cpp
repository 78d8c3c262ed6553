// Keeps the staff library non-empty until its first procedure lands.
namespace staff_anchor {
int anchor() { return 0; }
}  // namespace staff_anchor
