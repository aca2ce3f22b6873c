/*
 * Supplies a table of sample sentences, one row per language tag, for text tests to loop over. It
 * is constant data in a header, and `inline` lets several test files include it while sharing one
 * array.
 */
#pragma once

#include <string_view>

namespace testing_text {

// The views own nothing; they stay valid because the rows are built from string literals. The tag
// matters for Japanese and the two Chinese rows, which share Han code points that the text alone
// does not assign to a language.
struct Phrase {
    std::string_view language; // the tag a screen passes in TextStyle::language
    std::string_view name;
    std::string_view text;
};

// One short real sentence per game language.
inline constexpr Phrase kPhrases[] = {
    {"ko", "Korean", "화면을 눌러 게임을 시작하세요"},
    {"en", "English", "Tap the screen to start the game"},
    {"ja", "Japanese", "画面をタップしてゲームを始めよう"},
    {"zh-Hans", "ChineseSimplified", "点击屏幕开始游戏，阶段完成！"},
    {"zh-Hant", "ChineseTraditional", "點擊螢幕開始遊戲，關卡完成！"},
    {"de", "German", "Tippe auf den Bildschirm, um das Spiel zu starten"},
    {"it", "Italian", "Tocca lo schermo per iniziare la partita"},
    {"es", "Spanish", "¡Toca la pantalla para empezar la partida!"},
    {"fr", "French", "Touchez l'écran pour commencer la partie"},
    {"id", "Indonesian", "Ketuk layar untuk memulai permainan"},
    {"pt", "Portuguese", "Toque na tela para começar o jogo"},
    {"vi", "Vietnamese", "Chạm vào màn hình để bắt đầu trò chơi"},
    {"tr", "Turkish", "Oyuna başlamak için ekrana dokunun, bölüm tamamlandı"},
    {"th", "Thai", "แตะหน้าจอเพื่อเริ่มเกม ด่านสำเร็จแล้ว"},
    {"ru", "Russian", "Нажмите на экран, чтобы начать игру"},
    {"hi", "Hindi", "खेल शुरू करने के लिए स्क्रीन पर टैप करें"},
};

} // namespace testing_text
