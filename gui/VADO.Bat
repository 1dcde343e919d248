#!/bin/sh
# Runs the model in the folder of VadoGui, where VadoGui has put VADO.KEY
# and where the model writes its log and SUC.CEX. Ends with 0 whenever the
# model ran, whatever its own exit code: VadoGui judges the run by SUC.CEX.
cd "$(dirname "$0")" || exit 1
if [ ! -x ./vado ]; then
  echo "VADO.Bat: the model vado is not beside this batch file" >&2
  exit 1
fi
./vado
exit 0
