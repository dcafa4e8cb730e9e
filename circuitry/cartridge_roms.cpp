// The built-in cartridge programs. They use only the block forms of the
// script language (every if closes with end on its own line) and write minus
// one as 0 - 1. Screen pixels are x 0..79 to the right and y 0..44 down.
#include "circuitry/cartridge_roms.h"

// Slots: 0, 1 head; 2 direction (0 +x, 1 +y, 2 -x, 3 -y); 3, 4 food; 5 alive;
// 6 frames; 7 length; 8 cells still to grow; 9, 10 tail. The snake starts one
// cell long, grows out to four and then by one on each meal; its tail follows
// the path the head took. Each body pixel keeps in its blue the direction the
// snake left it by (native 33 reads it back), so the tail knows where to go
// next without a list of cells. A turn straight back is ignored; food is
// dropped only on a dark pixel.
const char* const ROM_SNAKE = R"(ncall fr 22 6
if fr == 0 then
  call 21 0 0 0
  call 23 0 40
  call 23 1 22
  call 23 2 0
  call 23 9 40
  call 23 10 22
  ncall r 24 72
  let r = r + 4
  call 23 3 r
  ncall r 24 38
  let r = r + 4
  call 23 4 r
  call 23 5 1
  call 23 7 4
  call 23 8 3
end
let nf = fr + 1
call 23 6 nf
ncall hx 22 0
ncall hy 22 1
ncall dir 22 2
ncall fx 22 3
ncall fy 22 4
ncall alive 22 5
ncall len 22 7
ncall grow 22 8
ncall tx 22 9
ncall ty 22 10
if alive == 1 then
  let want = dir
  ncall k 10
  if k == 1 then
    let want = 2
  end
  ncall k 11
  if k == 1 then
    let want = 0
  end
  ncall k 12
  if k == 1 then
    let want = 3
  end
  ncall k 13
  if k == 1 then
    let want = 1
  end
  let back = (dir + 2) % 4
  if want == back then
    let want = dir
  end
  let dir = want
  call 23 2 dir
  if fr % 5 == 0 then
    let nx = hx
    let ny = hy
    if dir == 0 then
      let nx = hx + 1
    end
    if dir == 1 then
      let ny = hy + 1
    end
    if dir == 2 then
      let nx = hx - 1
    end
    if dir == 3 then
      let ny = hy - 1
    end
    let food = 0
    if nx == fx and ny == fy then
      let food = 1
      let grow = grow + 1
      let len = len + 1
    end
    if grow > 0 then
      let grow = grow - 1
    else
      ncall tc 33 tx ty
      let td = tc % 256
      call 20 tx ty 0 0 0
      if td == 0 then
        let tx = tx + 1
      end
      if td == 1 then
        let ty = ty + 1
      end
      if td == 2 then
        let tx = tx - 1
      end
      if td == 3 then
        let ty = ty - 1
      end
    end
    if nx < 0 or nx > 79 or ny < 0 or ny > 44 then
      let alive = 0
    else
      ncall lit 32 nx ny
      if lit == 1 and food == 0 then
        let alive = 0
      end
    end
    if alive == 1 then
      call 20 hx hy 0 160 dir
      let hx = nx
      let hy = ny
      if food == 1 then
        call 25 10
        call 20 hx hy 80 255 80
        let lit = 1
        let tries = 0
        while lit == 1 and tries < 40 do
          ncall fx 24 72
          let fx = fx + 4
          ncall fy 24 38
          let fy = fy + 4
          ncall lit 32 fx fy
          let tries = tries + 1
        end
      end
    end
    call 23 0 hx
    call 23 1 hy
    call 23 3 fx
    call 23 4 fy
    call 23 5 alive
    call 23 7 len
    call 23 8 grow
    call 23 9 tx
    call 23 10 ty
  end
end
ncall sc 22 5
ncall s 26
let tens = s / 10
if sc == 1 then
  call 20 hx hy 80 255 80
  call 20 fx fy 255 140 0
  call 28 2 1 7 5 0 0 0
  call 31 tens 2 1 255 255 100
  call 31 s 6 1 255 255 100
else
  call 28 20 18 40 9 150 0 0
  call 28 22 20 36 5 255 50 50
  call 31 tens 36 20 255 255 100
  call 31 s 40 20 255 255 100
end
)";

// Tenths of a pixel. Slots: 0, 1 ball; 2, 3 ball speed; 4 player paddle;
// 5 computer paddle; 6 frames; 7 player points; 8 computer points.
const char* const ROM_PONG = R"(ncall fr 22 6
if fr == 0 then
  call 23 0 400
  call 23 1 225
  call 23 2 5
  call 23 3 4
  call 23 4 175
  call 23 5 175
  call 23 7 0
  call 23 8 0
end
let nf = fr + 1
call 23 6 nf
ncall bx 22 0
ncall by 22 1
ncall vx 22 2
ncall vy 22 3
ncall py 22 4
ncall cy 22 5
ncall pp 22 7
ncall cp 22 8
ncall k 12
if k == 1 then
  let py = py - 8
end
ncall k 13
if k == 1 then
  let py = py + 8
end
if py < 0 then
  let py = 0
end
if py > 350 then
  let py = 350
end
if cy + 50 < by then
  let cy = cy + 4
end
if cy + 50 > by then
  let cy = cy - 4
end
if cy < 0 then
  let cy = 0
end
if cy > 350 then
  let cy = 350
end
let bx = bx + vx
let by = by + vy
if by < 0 then
  let vy = 0 - vy
  let by = 0
end
if by > 449 then
  let vy = 0 - vy
  let by = 449
end
if vx < 0 and bx <= 70 and bx >= 40 and by >= py and by <= py + 100 then
  let vx = 0 - vx + 1
  if vx > 12 then
    let vx = 12
  end
  let bx = 70
  call 25 2
end
if vx > 0 and bx >= 730 and bx <= 760 and by >= cy and by <= cy + 100 then
  let vx = 0 - vx
  let bx = 730
end
if bx < 0 then
  let cp = cp + 1
  let bx = 400
  let by = 225
  let vx = 5
  let vy = 4
end
if bx > 799 then
  let pp = pp + 1
  let bx = 400
  let by = 225
  let vx = 5
  let vy = 4
end
call 23 0 bx
call 23 1 by
call 23 2 vx
call 23 3 vy
call 23 4 py
call 23 5 cy
call 23 7 pp
call 23 8 cp
call 21 0 0 40
call 29 0 22 80 100 100 100
let sx = bx / 10
let sy = by / 10
call 28 sx sy 2 2 255 255 255
let sy = py / 10
call 28 5 sy 2 10 200 200 255
let sy = cy / 10
call 28 73 sy 2 10 255 180 180
let d = pp / 10
call 31 d 28 1 100 200 255
call 31 pp 32 1 100 200 255
let d = cp / 10
call 31 d 44 1 255 160 160
call 31 cp 48 1 255 160 160
)";

// Slots: 0, 1 ball; 2, 3 ball speed; 4 paddle x; 5 alive (2: every brick
// gone); 6 frames; 7 bricks left. The bricks live on the screen: a lit pixel
// in the brick rows is a brick. The score sits over the first bricks, so a
// pixel under it never counts as one.
const char* const ROM_BREAKOUT = R"(ncall fr 22 6
if fr == 0 then
  call 23 0 39
  call 23 1 30
  call 23 2 1
  let m = 0 - 1
  call 23 3 m
  call 23 4 35
  call 23 5 1
  call 23 7 40
  call 21 0 0 30
  let r = 0
  while r < 5 do
    let c = 0
    let y0 = 3 * r + 2
    let cr = 200 - 20 * r
    let cg = 80 + 30 * r
    while c < 8 do
      let x0 = 10 * c + 1
      call 28 x0 y0 8 2 cr cg 50
      let c = c + 1
    end
    let r = r + 1
  end
end
let nf = fr + 1
call 23 6 nf
ncall bx 22 0
ncall by 22 1
ncall vx 22 2
ncall vy 22 3
ncall px 22 4
ncall alive 22 5
ncall bricks 22 7
ncall k 10
if k == 1 then
  let px = px - 3
end
ncall k 11
if k == 1 then
  let px = px + 3
end
if px < 0 then
  let px = 0
end
if px > 70 then
  let px = 70
end
call 23 4 px
if alive == 1 then
  call 20 bx by 0 0 30
  let nx = bx + vx
  let ny = by + vy
  if nx < 0 or nx > 79 then
    let vx = 0 - vx
    let nx = bx + vx
  end
  if ny < 0 then
    let vy = 0 - vy
    let ny = by + vy
  end
  if vy > 0 and ny >= 42 and ny <= 43 and nx >= px and nx < px + 10 then
    let vy = 0 - vy
    let ny = by + vy
  end
  let hit = 0
  if ny >= 2 and ny <= 15 then
    ncall lit 32 nx ny
    let under = 0
    if nx >= 2 and nx <= 8 and ny <= 5 then
      let under = 1
    end
    if lit == 1 and under == 0 then
      let hit = 1
    end
  end
  if hit == 1 then
    let c = nx / 10
    let r = (ny - 2) / 3
    let x0 = 10 * c + 1
    let y0 = 3 * r + 2
    call 28 x0 y0 8 2 0 0 30
    let vy = 0 - vy
    let bricks = bricks - 1
    call 25 5
    let nx = bx
    let ny = by
    if bricks <= 0 then
      let alive = 2
    end
  end
  let bx = nx
  let by = ny
  if by > 44 then
    let alive = 0
  end
  call 23 0 bx
  call 23 1 by
  call 23 2 vx
  call 23 3 vy
  call 23 5 alive
  call 23 7 bricks
end
call 28 0 43 80 2 0 0 30
call 28 px 43 10 2 160 160 255
ncall s 26
let tens = s / 10
let hund = s / 100
if alive == 1 then
  call 20 bx by 255 255 80
  call 28 2 1 7 5 0 0 30
  call 31 tens 2 1 200 255 200
  call 31 s 6 1 200 255 200
end
if alive == 0 then
  call 28 15 18 50 12 150 0 0
  call 28 18 20 44 8 255 50 50
  call 31 hund 32 23 255 255 255
  call 31 tens 36 23 255 255 255
  call 31 s 40 23 255 255 255
end
if alive == 2 then
  call 28 15 18 50 12 0 120 0
  call 28 18 20 44 8 60 200 60
  call 31 hund 32 23 255 255 255
  call 31 tens 36 23 255 255 255
  call 31 s 40 23 255 255 255
end
)";

// Slots: 0 player x; 1 alive; 2 frames; 3 drop interval; 4 drop timer;
// 5 the value 3. The drops live on the screen, which stays black so that a
// lit pixel is a drop: each frame moves every drop one row down, bottom row
// first; a drop reaching row 42 beside the player ends the game.
const char* const ROM_DODGE = R"(ncall fr 22 2
if fr == 0 then
  call 23 0 39
  call 23 1 1
  call 23 3 3
  call 23 4 0
  call 23 5 3
  call 21 0 0 0
end
let nf = fr + 1
call 23 2 nf
ncall px 22 0
ncall alive 22 1
ncall iv 22 3
ncall tm 22 4
if alive == 1 then
  ncall k 10
  if k == 1 then
    let px = px - 2
  end
  ncall k 11
  if k == 1 then
    let px = px + 2
  end
  if px < 1 then
    let px = 1
  end
  if px > 77 then
    let px = 77
  end
  call 23 0 px
  let tm = tm + 1
  if tm > iv then
    let tm = 0
    ncall rx 24 76
    let rx = rx + 2
    call 20 rx 0 255 60 60
  end
  call 23 4 tm
  call 28 2 1 11 5 0 0 0
  let y = 42
  while y >= 0 do
    let x = 0
    while x < 80 do
      ncall lit 32 x y
      if lit then
        call 20 x y 0 0 0
        if y == 42 then
          if x >= px - 1 and x <= px + 1 then
            let alive = 0
          end
        else
          let below = y + 1
          call 20 x below 255 60 60
        end
      end
      let x = x + 1
    end
    let y = y - 1
  end
  call 23 1 alive
end
call 28 0 43 80 2 0 0 0
ncall s 26
if alive == 1 then
  call 25 1
  ncall s 26
  let iv = s / 20 + 3
  if iv > 10 then
    let iv = 10
  end
  call 23 3 iv
  let left = px - 1
  call 28 left 43 3 2 80 220 80
end
let tens = s / 10
let hund = s / 100
if alive == 1 then
  call 31 hund 2 1 200 255 150
  call 31 tens 6 1 200 255 150
  call 31 s 10 1 200 255 150
else
  call 28 18 18 44 12 150 0 0
  call 28 20 20 40 8 255 50 50
  call 31 hund 28 23 255 255 255
  call 31 tens 32 23 255 255 255
  call 31 s 36 23 255 255 255
end
)";

// Slots: 0 colour phase; 4, 5, 6 the centre's colour; 7 frames. Sixteen
// points 22 degrees apart turn round a diamond 3 degrees a frame; a diamond
// of radius 10 has 40 steps round, one per 9 degrees.
const char* const ROM_ORACLE = R"(ncall fr 22 7
if fr == 0 then
  call 23 0 0
  call 23 4 180
  call 23 5 80
  call 23 6 255
end
let nf = fr + 1
call 23 7 nf
ncall ph 22 0
ncall k 14
if k == 1 then
  let ph = ph + 1
  if ph > 3 then
    let ph = 0
  end
  call 23 0 ph
end
call 21 5 0 15
let i = 0
while i < 16 do
  let a = (i * 22 + fr * 3) % 360
  let t = a / 9
  let side = t / 10
  let u = t % 10
  let dx = 10 - u
  let dy = u
  if side == 1 then
    let dx = 0 - u
    let dy = 10 - u
  end
  if side == 2 then
    let dx = u - 10
    let dy = 0 - u
  end
  if side == 3 then
    let dx = u
    let dy = u - 10
  end
  let x = 39 + dx
  let y = 20 + dy
  call 20 x y 160 100 255
  let i = i + 1
end
ncall cr 22 4
ncall cg 22 5
ncall cb 22 6
call 20 39 20 cr cg cb
call 20 38 20 cr cg cb
call 20 40 20 cr cg cb
call 20 39 19 cr cg cb
call 20 39 21 cr cg cb
let r = 255
let g = 180
let b = 60
if ph == 1 then
  let r = 60
  let g = 160
  let b = 255
end
if ph == 2 then
  let r = 60
  let g = 220
  let b = 80
end
if ph == 3 then
  let r = 255
  let g = 60
  let b = 100
end
call 28 14 34 52 3 r g b
)";

const char* cartridgeSource(const std::string& name) {
    if (name == "pong") return ROM_PONG;
    if (name == "breakout") return ROM_BREAKOUT;
    if (name == "dodge") return ROM_DODGE;
    if (name == "oracle") return ROM_ORACLE;
    return ROM_SNAKE;
}
