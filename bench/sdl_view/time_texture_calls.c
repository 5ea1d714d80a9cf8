/* Put in front of SDL (LD_PRELOAD): times the calls that show a frame. The
   frame's copy into the texture is every SDL_UpdateTexture, or every
   SDL_LockTexture up to its SDL_UnlockTexture (the program's own copy between
   them counts); beside it the time in SDL_RenderCopy and SDL_RenderPresent.
   Every 16 presents the count so far goes to the file named by
   ZARNOVA_PRESENT_COUNT, renamed into place whole so that a reader never
   sees half of it. On exit, if it presented any frame, it writes one line to
   the file named by ZARNOVA_TEXTURE_TIMES: the copies, their median and mean
   in microseconds, the presents, and the other calls' mean time a frame. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#define KEPT 1000000
static double times[KEPT];
static long count, presents;
static double lockedAt, renderCopyUs, presentUs;

static double nowUs(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

static void keep(double us) {
  if (count < KEPT) times[count] = us;
  ++count;
}

static int byValue(const void* a, const void* b) {
  const double x = *(const double*)a, y = *(const double*)b;
  return (x > y) - (x < y);
}

static void report(void) {
  /* The tools around the program (the display, xdotool) may load this too. */
  if (presents == 0) return;
  const char* path = getenv("ZARNOVA_TEXTURE_TIMES");
  FILE* file = path ? fopen(path, "w") : NULL;
  if (!file) return;
  const long n = count < KEPT ? count : KEPT;
  double sum = 0;
  for (long i = 0; i < n; ++i)
    sum += times[i];
  qsort(times, (size_t)n, sizeof times[0], byValue);
  fprintf(file,
          "copies=%ld copy_median_us=%.1f copy_mean_us=%.1f presents=%ld "
          "render_copy_us=%.1f present_us=%.1f\n",
          count, n ? times[n / 2] : 0.0, n ? sum / n : 0.0, presents, renderCopyUs / presents,
          presentUs / presents);
  fclose(file);
}

__attribute__((constructor)) static void start(void) {
  atexit(report);
}

#define NEXT(name, ret, args) \
  static ret(*next) args;     \
  if (!next) next = (ret(*) args)dlsym(RTLD_NEXT, name)

int SDL_UpdateTexture(void* texture, const void* rect, const void* pixels, int pitch) {
  NEXT("SDL_UpdateTexture", int, (void*, const void*, const void*, int));
  const double t0 = nowUs();
  const int result = next(texture, rect, pixels, pitch);
  keep(nowUs() - t0);
  return result;
}

int SDL_LockTexture(void* texture, const void* rect, void** pixels, int* pitch) {
  NEXT("SDL_LockTexture", int, (void*, const void*, void**, int*));
  lockedAt = nowUs();
  return next(texture, rect, pixels, pitch);
}

void SDL_UnlockTexture(void* texture) {
  NEXT("SDL_UnlockTexture", void, (void*));
  next(texture);
  keep(nowUs() - lockedAt);
}

int SDL_RenderCopy(void* renderer, void* texture, const void* source, const void* target) {
  NEXT("SDL_RenderCopy", int, (void*, void*, const void*, const void*));
  const double t0 = nowUs();
  const int result = next(renderer, texture, source, target);
  renderCopyUs += nowUs() - t0;
  return result;
}

void SDL_RenderPresent(void* renderer) {
  NEXT("SDL_RenderPresent", void, (void*));
  const double t0 = nowUs();
  next(renderer);
  presentUs += nowUs() - t0;
  const char* path = getenv("ZARNOVA_PRESENT_COUNT");
  char fresh[4096];
  ++presents;
  if (!path || presents % 16 != 0 || snprintf(fresh, sizeof fresh, "%s.new", path) >= 4096) return;
  FILE* file = fopen(fresh, "w");
  if (!file) return;
  fprintf(file, "%ld\n", presents);
  if (fclose(file) == 0) rename(fresh, path);
}
