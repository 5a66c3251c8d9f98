{ The same XML data packets read and written by Free Pascal's TBufDataset, another implementation
  of the format.
    gemeo grava PASTA   writes the packets checked in next to this program
    gemeo le ARQUIVO    prints the rows TBufDataset sees in ARQUIVO, one per line,
                        fields separated by "|", null as "<nulo>" }
program gemeo;

{$mode objfpc}{$H+}

uses
  SysUtils, DB, BufDataset, XMLDatapacketReader;

function NovaTabela: TBufDataset;
begin
  Result := TBufDataset.Create(nil);
  Result.FieldDefs.Add('COD_EMPRESA', ftString, 6);
  Result.FieldDefs.Add('FAZ_ESQUERDA', ftBoolean);
  Result.FieldDefs.Add('NOME_ESQUERDA', ftString, 200);
  Result.FieldDefs.Add('TIPO_ESQUERDA', ftInteger);
  Result.CreateDataset;
end;

procedure Inclui(T: TBufDataset; const Cod, Nome: string; Faz: Boolean; Tipo: Integer);
begin
  T.Append;
  T.FieldByName('COD_EMPRESA').AsString := Cod;
  T.FieldByName('FAZ_ESQUERDA').AsBoolean := Faz;
  T.FieldByName('NOME_ESQUERDA').AsString := Nome;
  T.FieldByName('TIPO_ESQUERDA').AsInteger := Tipo;
  T.Post;
end;

procedure Grava(const Pasta: string);
var
  T: TBufDataset;
begin
  { Committed rows only. }
  T := NovaTabela;
  try
    Inclui(T, '1', 'SIGNATARIO UM', True, 1);
    Inclui(T, '7', 'SIGNATARIO SETE', False, 0);
    T.MergeChangeLog;
    T.SaveToFile(Pasta + '/fpc_sem_alteracoes.xml', dfXML);
  finally
    T.Free;
  end;

  { A change log: an edited committed row, a deleted one, an inserted one. }
  T := NovaTabela;
  try
    Inclui(T, '1', 'SIGNATARIO ANTERIOR', True, 1);
    Inclui(T, '2', 'APAGADO', True, 2);
    Inclui(T, '3', 'FICA', False, 3);
    T.MergeChangeLog;
    T.First;
    T.Edit;
    T.FieldByName('NOME_ESQUERDA').AsString := 'SIGNATARIO ATUAL';
    T.Post;
    T.Next;
    T.Delete;
    Inclui(T, '4', 'INCLUIDO', True, 4);
    T.SaveToFile(Pasta + '/fpc_com_alteracoes.xml', dfXML);
  finally
    T.Free;
  end;

  { Rows inserted, edited and deleted before any commit. }
  T := NovaTabela;
  try
    Inclui(T, '5', 'INCLUIDO E APAGADO', True, 5);
    Inclui(T, '6', 'INCLUIDO', True, 6);
    T.First;
    T.Delete;
    T.First;
    T.Edit;
    T.FieldByName('NOME_ESQUERDA').AsString := 'INCLUIDO E ALTERADO';
    T.Post;
    T.SaveToFile(Pasta + '/fpc_so_inclusoes.xml', dfXML);
  finally
    T.Free;
  end;
end;

procedure Le(const Arquivo: string);
var
  T: TBufDataset;
  I: Integer;
  Linha: string;
begin
  T := TBufDataset.Create(nil);
  try
    T.LoadFromFile(Arquivo, dfXML);
    T.First;
    while not T.EOF do
    begin
      Linha := '';
      for I := 0 to T.Fields.Count - 1 do
      begin
        if I > 0 then
          Linha := Linha + '|';
        if T.Fields[I].IsNull then
          Linha := Linha + '<nulo>'
        else
          Linha := Linha + T.Fields[I].AsString;
      end;
      WriteLn(Linha);
      T.Next;
    end;
  finally
    T.Free;
  end;
end;

begin
  if (ParamCount = 2) and (ParamStr(1) = 'grava') then
    Grava(ParamStr(2))
  else if (ParamCount = 2) and (ParamStr(1) = 'le') then
    Le(ParamStr(2))
  else
  begin
    WriteLn(StdErr, 'Uso: gemeo grava PASTA | gemeo le ARQUIVO');
    Halt(2);
  end;
end.
