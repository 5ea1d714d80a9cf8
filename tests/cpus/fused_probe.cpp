// Multiply-adds that a compiler allowed to contract makes fused: the scan of
// tests/cpus/fp_rules.cmake must find them in this file's object.
double multiplyAdd(double a, double b, double c) {
  return a * b + c;
}

void scaleAndShift(double* values, int count, double scale, double shift) {
  for (int i = 0; i < count; ++i)
    values[i] = values[i] * scale + shift;
}
