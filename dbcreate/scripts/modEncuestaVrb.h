#pragma once

// The satisfaction survey's option rows of the requests family (group
// ENCUESTA_SATISF of OPCIONES_CONF): the new database's options and the upgrade
// pack that enables the survey write exactly these. Texts are UTF-8.
inline constexpr const char *GRUPO_ENCUESTA_VRB = "ENCUESTA_SATISF";

struct TOpcionEncuestaVrb
{
    const char *llave;
    const char *valor[3]; // languages 1, 2, 3
    bool bolTexto;        // a question text (quoted); else a number
};

inline constexpr int OPCIONES_ENCUESTA_VRB = 6;

inline constexpr TOpcionEncuestaVrb ARR_OPCIONES_ENCUESTA_VRB[OPCIONES_ENCUESTA_VRB] = {
    {"HABILITA_PREG1", {"0", "0", "0"}, false},
    {"HABILITA_PREG2", {"0", "0", "0"}, false},
    {"HABILITA_PREG3", {"0", "0", "0"}, false},
    {"PREGUNTA1",
     {"The speed with which your request was fulfilled was:", "La rapidez con la que se atendió su solicitud fue:",
      "A velocidade com que sua solicitação foi atendida foi:"},
     true},
    {"PREGUNTA2",
     {"The availability shown by the technical staff was:", "La disponibilidad mostrada por el personal técnico fue:",
      "A disponibilidade mostrada pela equipe técnica foi:"},
     true},
    {"PREGUNTA3",
     {"The solution to your problem was:", "La solución a su problema fue:", "A solução para o seu problema foi:"},
     true},
};
