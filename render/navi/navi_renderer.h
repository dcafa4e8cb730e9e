#pragma once
#include <vector>

#include <glm/glm.hpp>

class Navi;

// What the guide's drawing hands over, pass by pass: glow vertices for the
// world-space passes, overlay vertices for the readout. The game's sink draws
// with GL; tests record.
enum class NaviPass { Dust, Wings, Body, Rays };
struct NaviDrawSink {
    virtual ~NaviDrawSink() = default;
    virtual void glow(NaviPass pass, std::vector<float>& verts, const glm::mat4& viewProj) = 0;
    virtual void readout(std::vector<float>& verts, int width, int height) = 0;
};

// The guide's drawing: it reads the guide it is given and owns the GL that
// draws it, so the guide itself stays free of GL.
class NaviRenderer {
public:
    const Navi& navi;
    // The guide's own glow program instance, made by initGL.
    unsigned program = 0, vao = 0, vbo = 0;

    explicit NaviRenderer(const Navi& guide) : navi(guide) {}
    NaviRenderer(const NaviRenderer&) = delete;
    NaviRenderer& operator=(const NaviRenderer&) = delete;

    // Draws dust, wings, body, rays and the readout (GL context current).
    void render(const glm::mat4& viewProj, const glm::mat4& view, const glm::mat4& proj, int width, int height);
    // The same lists handed to a sink; makes no GL call.
    void renderTo(NaviDrawSink& sink, const glm::mat4& viewProj, const glm::mat4& view, const glm::mat4& proj,
                  int width, int height) const;
    // Draws a glow batch with the guide's program and empties it.
    void flush(std::vector<float>& verts, const glm::mat4& viewProj) const;
    // The program, vertex array and buffer; releaseGL deletes them.
    void initGL();
    void releaseGL();

    // A latitude-longitude sphere of stacks x slices x 6 glow vertices;
    // nothing when stacks or slices are not positive.
    static void pushSphere(std::vector<float>& verts, glm::vec3 centre, float radius, int stacks, int slices,
                           glm::vec3 color, float brightness);
};
